#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace Quorvale {

// The static light of one cell. The time of day does not change it: the shaders scale the sky share.
struct LightData {
    static constexpr std::uint8_t Full = 127;
    static constexpr std::uint8_t Keep = 255; // given to Update, leaves that byte alone

    std::uint8_t skyLight = 0;   // 0..Full
    std::uint8_t blockLight = 0; // 0..Full

    static const LightData Undefined; // outside the loaded world
    static const LightData One;
    static const LightData SkyOne;

    constexpr bool operator==(const LightData&) const = default;

    constexpr int MaxLight() const { return std::max(skyLight, blockLight); }

    constexpr void Update(std::uint8_t sky, std::uint8_t block)
    {
        if (sky != Keep)
            skyLight = sky;
        if (block != Keep)
            blockLight = block;
    }

    // Raises each byte to the other's; true when either rose.
    constexpr bool UpdateUp(LightData other)
    {
        const LightData before = *this;
        skyLight = std::max(skyLight, other.skyLight);
        blockLight = std::max(blockLight, other.blockLight);
        return *this != before;
    }

    constexpr void Reset() { *this = {}; }

    std::string ToString() const { return std::to_string(skyLight) + "-" + std::to_string(blockLight); }
};

inline constexpr LightData LightData::Undefined{0, 0};
inline constexpr LightData LightData::One{255, 255};
inline constexpr LightData LightData::SkyOne{255, 0};

static_assert(sizeof(LightData) == 2);

} // namespace Quorvale
