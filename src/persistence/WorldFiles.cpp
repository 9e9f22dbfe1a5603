/*
 * Passes the chunk and world calls of IWorldFiles on to ChunkSerializer and WorldSerializer, and
 * holds no state of its own.
 */
#include "persistence/WorldFiles.h"

#include "persistence/ChunkSerializer.h"
#include "persistence/WorldSerializer.h"

namespace Quorvale {

WorldFiles& WorldFiles::Instance()
{
    // Made by the first call; the language lets one thread build it while others wait.
    static WorldFiles files;
    return files;
}

Steps WorldFiles::ReadChunk(int chunkX, int worldId, std::int64_t worldSeed, std::shared_ptr<ChunkRecord> chunk) const
{
    return ChunkSerializer::Deserialize(chunkX, worldId, worldSeed, std::move(chunk));
}

Steps WorldFiles::WriteChunk(std::shared_ptr<const ChunkRecord> chunk, int worldId) const
{
    return ChunkSerializer::Serialize(std::move(chunk), worldId);
}

void WorldFiles::WriteWorld(const WorldData& world, std::int64_t clock) const
{
    WorldSerializer::Serialize(world, clock);
}

} // namespace Quorvale
