#pragma once

#include "world/IWorldFiles.h"

namespace Quorvale {

// The chunk files and the world file of the save folder. One for the process, so that tasks still queued when a
// world is left can use it.
class WorldFiles final : public IWorldFiles {
public:
    static WorldFiles& Instance();

    Steps ReadChunk(int chunkX, int worldId, std::int64_t worldSeed, std::shared_ptr<ChunkRecord> chunk) const override;
    Steps WriteChunk(std::shared_ptr<const ChunkRecord> chunk, int worldId) const override;
    void WriteWorld(const WorldData& world, std::int64_t clock) const override;
};

} // namespace Quorvale
