#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"
#include "core/Vector2i.h"
#include "rendering/meshing/LightDatas.h"

#include <array>

namespace Quorvale {

class IChunk;

// A copy of a chunklet's cells and of the ring round them, so that it can be meshed without the world lock.
// x and y run from -1 to Size.
struct ChunkletSnapshot {
    static constexpr int Size = Constants::ChunkletSizeY;
    static constexpr int WholeCover = 2;

    Vector2i worldPos;
    bool isRendered = false;
    std::uint32_t variantSeed = 0;
    std::array<TileData, (Size + 2) * (Size + 2)> tiles{};
    std::array<LightData, (Size + 2) * (Size + 2)> lights{};

    // Needs the world lock.
    static ChunkletSnapshot Take(const IChunk& chunk, int chunkletIndex);

    static constexpr int Index(int x, int y) { return x + 1 + (y + 1) * (Size + 2); }
    const TileData& Tile(int x, int y) const { return tiles[Index(x, y)]; }
    // How much of a cell an opaque block fills: none of it, a part, or WholeCover.
    int Cover(int x, int y) const;
    LightDatas LightsAround(int x, int y) const;
};

} // namespace Quorvale
