/*
 * Reads and writes the chunk records of one world, and reuses the records' memory through a small
 * pool that all stores share. Write keeps a failed record in _unwritten, where Read looks before
 * it asks the files, so a chunk never comes back older than its last save. RetryUnwritten goes
 * through the kept ones again.
 */
#include "world/chunks/ChunkStore.h"

#include "engine/base/Log.h"
#include "world/IWorldFiles.h"
#include "world/records/ChunkRecord.h"

#include <mutex>

namespace Quorvale {
namespace {

constexpr std::size_t MostSpareRecords = 8;

std::mutex sparesMutex;
std::vector<std::unique_ptr<ChunkRecord>> spares;

void Recycle(ChunkRecord* used)
{
    // Declared before the lock, so a record beyond the eighth spare is freed only after the mutex
    // is released.
    std::unique_ptr<ChunkRecord> record(used);
    *record = {.tiles = std::move(record->tiles), .light = std::move(record->light)};
    const std::scoped_lock lock(sparesMutex);
    if (spares.size() < MostSpareRecords)
        spares.push_back(std::move(record));
}

} // namespace

std::shared_ptr<ChunkRecord> ChunkStore::SpareRecord()
{
    const std::scoped_lock lock(sparesMutex);
    if (spares.empty())
        return {new ChunkRecord, Recycle};
    // Recycle goes along again as the deleter, so the record returns here after every use.
    std::shared_ptr<ChunkRecord> record(spares.back().release(), Recycle);
    spares.pop_back();
    return record;
}

Steps ChunkStore::Read(int chunkX, std::shared_ptr<ChunkRecordPtr> into) const
{
    if (const auto kept = _unwritten.find(chunkX); kept != _unwritten.end()) {
        *into = kept->second;
        co_return;
    }
    auto record = SpareRecord();
    co_await _files.ReadChunk(chunkX, _worldId, _worldSeed, record);
    record->x = chunkX; // the file's name decides, not what is in it
    *into = std::move(record);
}

Steps ChunkStore::Write(ChunkRecordPtr record)
{
    bool written = false;
    co_await TryWrite(record, written);
    // A success also drops an older failed record of the same chunk, and a new failure replaces
    // it.
    if (written)
        _unwritten.erase(record->x);
    else
        _unwritten[record->x] = std::move(record);
}

void ChunkStore::RetryUnwritten()
{
    std::erase_if(_unwritten, [this](const auto& entry) {
        bool written = false;
        // Has to finish inside the predicate, because the steps write to the local flag.
        TryWrite(entry.second, written).RunToEnd();
        return written;
    });
}

Steps ChunkStore::TryWrite(ChunkRecordPtr record, bool& written) const
{
    try {
        co_await _files.WriteChunk(std::move(record), _worldId);
        written = true;
    } catch (const std::exception& error) {
        Log::Error("Error while saving chunk");
        Log::Exception(error);
    }
}

} // namespace Quorvale
