#pragma once

#include "core/threads/Steps.h"

#include <cstdint>
#include <memory>

namespace Quorvale {

struct ChunkRecord;
struct WorldData;

// Where a world's chunks and record are kept. Any thread: nothing here touches a live object or waits for the main
// thread. Failures throw.
class IWorldFiles {
public:
    virtual ~IWorldFiles() = default;

    // Replaces everything in the record. A missing or damaged file is first restored from the template that the
    // world's seed names.
    virtual Steps ReadChunk(int chunkX, int worldId, std::int64_t worldSeed,
                            std::shared_ptr<ChunkRecord> chunk) const = 0;
    // In short steps, for where the main thread runs the workers' tasks.
    virtual Steps WriteChunk(std::shared_ptr<const ChunkRecord> chunk, int worldId) const = 0;
    // Stamped with the given world clock.
    virtual void WriteWorld(const WorldData& world, std::int64_t clock) const = 0;
};

} // namespace Quorvale
