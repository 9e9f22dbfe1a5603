/*
 * Reads a cell that may lie up to one chunk width beyond either side.
 */
#include "world/IChunk.h"

#include "catalogue/TileSet.h"

namespace Quorvale {

TileData IChunk::GetTileOrNeighbors(Vector2i pos) const
{
    constexpr int width = Constants::ChunkSizeX;
    if (pos.y < 0 || pos.y >= Constants::ChunkSizeY || pos.x < -width || pos.x >= 2 * width)
        return TileSet::Void;
    const IChunk* holder = pos.x < 0 ? LeftNeighbor() : pos.x >= width ? RightNeighbor() : this;
    // With a width of 32, x = -1 becomes 31 and x = 33 becomes 1; adding the width first keeps the
    // remainder from being negative.
    return holder ? holder->GetTile((pos.x + width) % width, pos.y) : TileSet::Void;
}

} // namespace Quorvale
