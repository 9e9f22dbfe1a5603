#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// The parts of a cell.
QUORVALE_ENUM(ChunkletLayer, std::int32_t, Main, Wall, Liquid, All);

namespace Helper {

// The bits of TileData::isGeneratedByPlayer that stand for a layer.
constexpr std::uint8_t GetGeneratedByPlayerMask(ChunkletLayer layer)
{
    switch (layer) {
    case ChunkletLayer::Main: return 1;
    case ChunkletLayer::Wall: return 2;
    case ChunkletLayer::Liquid: return 4;
    case ChunkletLayer::All: return 7;
    }
    return 0;
}

} // namespace Helper
} // namespace Quorvale
