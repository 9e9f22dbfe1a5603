#pragma once

#include "engine/math/Color.h"
#include "world/light/LightData.h"
#include "world/light/LightData32.h"

#include <algorithm>

// From stored light to vertex colours.
namespace Quorvale::LightCalculator {

inline constexpr int MinLightIntensity = 0;
inline constexpr int MaxLightIntensity = 255;
inline constexpr int LightIntensityThreshold = 0;

// The display value of the summed light of some cells.
constexpr std::uint8_t Average(int sum, int cells)
{
    return static_cast<std::uint8_t>(
        std::clamp(sum * MaxLightIntensity / (cells * LightData::Full), MinLightIntensity, MaxLightIntensity));
}

constexpr LightData32 GetLightIntensity(LightData light)
{
    return {.block = Average(light.blockLight, 1), .sky = Average(light.skyLight, 1)};
}

// At the corner where four cells meet.
constexpr LightData32 GetLightIntensity(LightData topRight, LightData bottomRight, LightData bottomLeft,
                                        LightData topLeft)
{
    return {.block =
                Average(topRight.blockLight + bottomRight.blockLight + bottomLeft.blockLight + topLeft.blockLight, 4),
            .sky = Average(topRight.skyLight + bottomRight.skyLight + bottomLeft.skyLight + topLeft.skyLight, 4)};
}

// Green carries the block light and blue the sky light.
inline Color ToColor(LightData32 light, float decorScale)
{
    return {0, light.block * decorScale / MaxLightIntensity, light.sky * decorScale / MaxLightIntensity, 1};
}

} // namespace Quorvale::LightCalculator
