#pragma once

#include "core/threads/Steps.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Quorvale {

class IWorldFiles;
struct ChunkRecord;
using ChunkRecordPtr = std::shared_ptr<const ChunkRecord>;

// One world's chunk files. Only the High worker uses it, so reads and writes happen in the order they were queued.
// A record that cannot be written is kept, read back from memory, and tried again with every later write.
class ChunkStore final {
public:
    ChunkStore(const IWorldFiles& files, int worldId, std::int64_t worldSeed)
        : _files(files), _worldId(worldId), _worldSeed(worldSeed)
    {
    }

    // A record with nothing in its lists and anything in its cells. Their memory is used again and again: fresh
    // pages for five chunks would cost an autosave more than all its copying. Any thread.
    static std::shared_ptr<ChunkRecord> SpareRecord();

    // Into `into`, in short steps. Throws SaveError.
    Steps Read(int chunkX, std::shared_ptr<ChunkRecordPtr> into) const;
    // Logs what fails, and keeps it. In short steps, of which the store must outlive the last.
    Steps Write(ChunkRecordPtr record);
    void RetryUnwritten();

private:
    // Answers whether the record was written.
    Steps TryWrite(ChunkRecordPtr record, bool& written) const;

    const IWorldFiles& _files; // lives for the process
    int _worldId;
    std::int64_t _worldSeed;
    std::map<int, ChunkRecordPtr> _unwritten;
};

} // namespace Quorvale
