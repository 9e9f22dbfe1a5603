/*
 * Gathers cell changes into one list per chunk and one entry per cell, and prints them as text.
 * Both lookups are linear searches, and new entries go to the end, which keeps the order of first
 * touch.
 */
#include "world/EvolvedBlocks.h"

#include "world/IChunk.h"

#include <algorithm>
#include <fmt/core.h>

namespace Quorvale {

std::string UpdatedBlocks::ToString() const
{
    std::string text;
    for (const BlockChange& change : changes) {
        text += fmt::format("[{}-{}-{}-{}-{}],", change.worldPos.ToString(), change.inChunkPos.ToString(),
                            EnumName(change.layer), change.oldBlock.ToString(), change.newBlock.ToString());
    }
    return text;
}

void EvolvedBlocks::AddUpdatedBlock(const IChunk& chunk, Vector2i worldPos, TileData oldBlock, TileData newBlock,
                                    ChunkletLayer layer)
{
    const Vector1i key = chunk.WorldPos();
    auto blocks = std::ranges::find(_blocks, key, &UpdatedBlocks::chunkPos);
    if (blocks == _blocks.end())
        blocks = _blocks.insert(_blocks.end(), UpdatedBlocks{key, {}});

    // The search goes by position and ignores the layer. A cell that goes from A to B and then to
    // C is kept as A to C; one that returns to A stays listed, as A to A.
    const auto earlier = std::ranges::find(blocks->changes, worldPos, &BlockChange::worldPos);
    if (earlier != blocks->changes.end())
        earlier->newBlock = newBlock;
    else
        blocks->changes.push_back({worldPos, {worldPos.x - key.x, worldPos.y}, layer, oldBlock, newBlock});
}

std::string EvolvedBlocks::ToString() const
{
    std::string text = fmt::format("{}:\n", Success());
    for (const UpdatedBlocks& blocks : _blocks)
        text += fmt::format("{}:{};\n", blocks.chunkPos.x, blocks.ToString());
    return text;
}

} // namespace Quorvale
