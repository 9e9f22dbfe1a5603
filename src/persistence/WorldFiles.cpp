#include "persistence/WorldFiles.h"

#include "persistence/ChunkSerializer.h"
#include "persistence/WorldSerializer.h"

namespace Quorvale {

WorldFiles& WorldFiles::Instance()
{
    static WorldFiles files;
    return files;
}

void WorldFiles::ReadChunk(int chunkX, int worldId, std::int64_t worldSeed, ChunkRecord& chunk) const
{
    ChunkSerializer::Deserialize(chunkX, worldId, worldSeed, chunk);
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
