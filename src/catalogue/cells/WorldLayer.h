#pragma once

#include <cstdint>

namespace Quorvale {

// The height bands of the world, from the top down.
enum class WorldLayer : std::int32_t { Undefined, Space, Surface, Underground, Caverns, Underworld };

constexpr int TopRowOf(WorldLayer layer)
{
    switch (layer) {
    case WorldLayer::Underworld: return 152;
    case WorldLayer::Caverns: return 729;
    case WorldLayer::Underground: return 825;
    case WorldLayer::Surface: return 1056;
    case WorldLayer::Space: return 1184;
    default: return 0;
    }
}

// Undefined above the world; anything below it counts as the underworld.
constexpr WorldLayer LayerOfRow(int y)
{
    using enum WorldLayer;
    const WorldLayer bottomUp[] = {Underworld, Caverns, Underground, Surface, Space};
    for (const WorldLayer layer : bottomUp) {
        if (y <= TopRowOf(layer))
            return layer;
    }
    return Undefined;
}

} // namespace Quorvale
