/*
 * Copies a chunklet and the ring of cells round it out of the world, and answers questions about
 * cover and light from that copy alone. Take fills the arrays; the other methods only read them.
 */
#include "rendering/meshing/ChunkletSnapshot.h"

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/RandomManager.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"

#include <limits>

namespace Quorvale {

ChunkletSnapshot ChunkletSnapshot::Take(const IChunk& chunk, int chunkletIndex)
{
    const IChunklet& chunklet = chunk.GetChunklet(chunkletIndex);
    ChunkletSnapshot snapshot{.worldPos = chunklet.WorldPos(), .isRendered = chunklet.IsRendered()};
    // Needed only before the first showing, when the pages of the tiles are still to be drawn at
    // random.
    if (!snapshot.isRendered)
        snapshot.variantSeed = RandomManager::NextLook(0, std::numeric_limits<int>::max());

    for (int x = -1; x <= Size; ++x) {
        const IChunk* source = x < 0 ? chunk.LeftNeighbor() : x == Size ? chunk.RightNeighbor() : &chunk;
        const auto tiles = source ? source->Tiles() : std::span<const TileData>();
        const auto lights = source ? source->Lights() : std::span<const LightData>();
        for (int y = -1; y <= Size; ++y) {
            const int row = snapshot.worldPos.y + y;
            // Rows beyond the world's bottom or top keep their default tiles and lights.
            if (row < 0 || row >= Constants::ChunkSizeY)
                continue;
            // Wraps the ring into the neighbour's columns: x = -1 reads Size - 1, and x = Size
            // reads 0. A missing neighbour gives Void and undefined light.
            const int cell = IChunk::CellIndex((x + Size) % Size, row);
            snapshot.tiles[Index(x, y)] = source ? tiles[cell] : TileSet::Void;
            snapshot.lights[Index(x, y)] = source ? lights[cell] : LightData::Undefined;
        }
    }
    return snapshot;
}

int ChunkletSnapshot::Cover(int x, int y) const
{
    const TileData& cell = Tile(x, y);
    if (cell.tileId == ItemId::Air)
        return 0;
    const TileSettings& kind = cell.GetTileSettings();
    if (!kind.MultipleTiles() || kind.IsTransparent())
        return 0;
    return cell.brickStyle == BrickStyle::Full ? WholeCover : 1;
}

LightDatas ChunkletSnapshot::LightsAround(int x, int y) const
{
    // The order must match the fields of LightDatas. The cell must lie inside the chunklet, or the
    // indices leave the ring.
    const auto at = [&](int dx, int dy) { return lights[Index(x + dx, y + dy)]; };
    return {at(0, 0), at(0, 1), at(0, -1), at(1, 0), at(-1, 0), at(1, 1), at(1, -1), at(-1, -1), at(-1, 1)};
}

} // namespace Quorvale
