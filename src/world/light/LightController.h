#pragma once

#include "catalogue/cells/WorldLayer.h"

#include <cstdint>

namespace Quorvale::LightController {

inline constexpr int LightVerticalReduction = 2;    // lost per step up or down
inline constexpr int LightHorizontalReduction = 4;  // lost per step sideways
inline constexpr int OpaqueBlockLightReduction = 8; // lost on top of that on entering anything but air
inline constexpr int VerticalRuby = 64;             // rows recomputed below and above a changed cell
inline constexpr int HorizontalRuby = 32;           // columns read from each neighbouring chunk
// How many rows the brightest light travels straight up or down before it is spent. A pass over some rows reads the
// cells this far beyond them, since a light source there still reaches into them.
inline constexpr int VerticalReach = 127 / LightVerticalReduction;

// The sky light of a cell without a wall.
constexpr std::uint8_t GetMaxSkyLight(WorldLayer layer)
{
    const bool deep =
        layer == WorldLayer::Underground || layer == WorldLayer::Caverns || layer == WorldLayer::Underworld;
    return deep ? 10 : 127;
}

// The light of the scenery behind the world.
constexpr std::uint8_t GetLightForBack(WorldLayer layer)
{
    return layer == WorldLayer::Underground || layer == WorldLayer::Caverns ? 50 : 127;
}

} // namespace Quorvale::LightController
