#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector1i.h"
#include "core/Vector2i.h"

#include <span>
#include <string>
#include <vector>

namespace Quorvale {

class IChunk;

struct BlockChange {
    Vector2i worldPos;
    Vector2i inChunkPos;
    ChunkletLayer layer = ChunkletLayer::Main; // of the cell's first change
    TileData oldBlock;                         // before its first change
    TileData newBlock;                         // as given with its last change
};

// The changes of one chunk, in the order the cells were first touched.
struct UpdatedBlocks {
    Vector1i chunkPos;
    std::vector<BlockChange> changes;

    std::string ToString() const;
};

// A batch of cell changes. Write the cells into their chunks, record them here, and hand the batch to
// IWorld::UpdateBlock, which sees to meshes, events and light. Chunks are named by key, so a batch may outlive them.
class EvolvedBlocks final {
public:
    void AddUpdatedBlock(const IChunk& chunk, Vector2i worldPos, TileData oldBlock, TileData newBlock,
                         ChunkletLayer layer);

    // Whether anything was recorded.
    bool Success() const { return !_blocks.empty(); }

    // In the order the chunks were first touched.
    std::span<const UpdatedBlocks> Blocks() const { return _blocks; }

    std::string ToString() const;

    // A player's own change, which the next frame shows: its light is worked out at once and its chunklets meshed
    // ahead of the others.
    void MarkPlayersOwn() { _playersOwn = true; }
    bool IsPlayersOwn() const { return _playersOwn; }

private:
    std::vector<UpdatedBlocks> _blocks;
    bool _playersOwn = false;
};

} // namespace Quorvale
