#pragma once

#include <algorithm>
#include <cstdint>

namespace Quorvale {

// Light scaled for display, 0..255. Block comes first here, sky first in LightData.
struct LightData32 {
    std::uint8_t block = 0;
    std::uint8_t sky = 0;

    static const LightData32 One;

    constexpr bool operator==(const LightData32&) const = default;

    constexpr std::uint8_t Max() const { return std::max(block, sky); }
    constexpr int Sum() const { return block + sky; }

    // The brightness under a daylight level of 0..127.
    constexpr std::uint8_t Actual(float skyLightLevel) const
    {
        return static_cast<std::uint8_t>(std::max<float>(block, skyLightLevel / 127.0f * static_cast<float>(sky)));
    }
};

inline constexpr LightData32 LightData32::One{255, 255};

} // namespace Quorvale
