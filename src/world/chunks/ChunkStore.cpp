#include "world/chunks/ChunkStore.h"

#include "engine/base/Log.h"
#include "persistence/ChunkRecord.h"
#include "persistence/ChunkSerializer.h"

namespace Quorvale {

ChunkRecordPtr ChunkStore::Read(int chunkX) const
{
    if (const auto kept = _unwritten.find(chunkX); kept != _unwritten.end())
        return kept->second;
    auto record = std::make_shared<ChunkRecord>();
    ChunkSerializer::Deserialize(chunkX, _worldId, _worldSeed, *record);
    record->x = chunkX; // the file's name decides, not what is in it
    return record;
}

void ChunkStore::Write(std::span<const ChunkRecordPtr> records)
{
    for (const ChunkRecordPtr& record : records)
        _unwritten[record->x] = record;
    std::erase_if(_unwritten, [this](const auto& entry) { return TryWrite(*entry.second); });
}

bool ChunkStore::TryWrite(const ChunkRecord& record) const
{
    try {
        ChunkSerializer::Serialize(record, _worldId);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Error while saving chunk");
        Log::Exception(error);
        return false;
    }
}

} // namespace Quorvale
