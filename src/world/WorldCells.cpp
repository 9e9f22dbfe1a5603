// Reading single cells.

#include "catalogue/TileSet.h"
#include "core/Helper.h"
#include "engine/base/Log.h"
#include "world/World.h"
#include "world/chunks/Chunk.h"

#include <algorithm>

namespace Quorvale {

using Constants::ChunkSizeX;

Chunk* World::ChunkOfCell(Vector2i worldPos) const
{
    // The bounds are checked before the division, which rounds towards zero: x = -1 would
    // otherwise land in slot 0 and pass for a cell of the first chunk.
    const bool inside = worldPos >= Vector2i::Zero && worldPos < Constants::SmallWorld;
    return inside ? _chunks[worldPos.x / ChunkSizeX] : nullptr;
}

// A cell in a chunk that is not loaded reads as Void, just like one outside the world.
TileData World::GetTileData(Vector2i worldPos) const
{
    const Chunk* chunk = ChunkOfCell(worldPos);
    return chunk ? chunk->Tiles()[IChunk::CellIndex(worldPos.x % ChunkSizeX, worldPos.y)] : TileSet::Void;
}

TileData World::GetTileData(const IChunk& chunk, Vector2i localPos) const
{
    return chunk.GetTileOrNeighbors(localPos);
}

LightData World::GetLightData(Vector2i worldPos) const
{
    const Chunk* chunk = ChunkOfCell(worldPos);
    return chunk ? chunk->GetLight(worldPos.x % ChunkSizeX, worldPos.y) : LightData::Undefined;
}

TileDataPosition World::GetTileDataPosition(Vector2i worldPos) const
{
    Chunk* chunk = ChunkOfCell(worldPos);
    return chunk ? TileDataPosition{worldPos, chunk, Helper::WorldToInChunkPos(worldPos)} : TileDataPosition{};
}

WorldPositionInfo World::GetWorldPositionInfo(Vector2i worldPos) const
{
    return {worldPos, Helper::WorldToChunkPosition(worldPos), Helper::WorldToInChunkPos(worldPos)};
}

// Leaves out the column of worldPos itself and goes from its row towards higher y. With radius 2
// and radiusY 1 the offsets are (1,0), (-1,0), (2,0), (-2,0), followed by four empty entries.
std::vector<TileDataPosition> World::GetBlocksAroundCurrent(Vector2i worldPos, int radius, int radiusY) const
{
    std::vector<TileDataPosition> cells;
    for (int y = 0; y < radiusY; ++y) {
        for (int x = 1; x <= radius; ++x) {
            cells.push_back(GetTileDataPosition(worldPos + Vector2i(x, y)));
            cells.push_back(GetTileDataPosition(worldPos + Vector2i(-x, y)));
        }
    }
    // Adds 2 * radius entries with a null chunk, so callers must check chunk before using it. The
    // max keeps a negative radius from turning into a huge size.
    cells.resize(cells.size() + 2 * static_cast<std::size_t>(std::max(radius, 0)));
    return cells;
}

bool World::IsInChunkRange(int x, int y) const
{
    return IChunk::IsInRange(x, y);
}

WorldLayer World::WorldPosToLayer(int height) const
{
    const WorldLayer layer = LayerOfRow(height);
    // The error is only logged; callers still get Undefined back.
    if (layer == WorldLayer::Undefined)
        Log::Error("Invalid height: y = {}", height);
    return layer;
}

} // namespace Quorvale
