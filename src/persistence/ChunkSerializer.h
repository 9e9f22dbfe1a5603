#pragma once

#include "core/threads/Steps.h"
#include "persistence/ByteConverter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Quorvale {

struct ChunkRecord;

// The gzip-compressed file "c.<x>". Any thread; nothing here touches a live object or waits for
// the main thread. Failures throw SaveError.
namespace ChunkSerializer {

std::string ChunkName(int chunkX);
std::filesystem::path ChunkPath(int chunkX, int worldId);

// In steps: encoding, compressing a gzip member of 64 KiB a step, writing.
Steps Serialize(std::shared_ptr<const ChunkRecord> chunk, int worldId);

// In steps: reading, inflating a member a step, decoding a few chunklets a step. Replaces everything in the record.
// A missing file is first restored from the template that the world's seed names; so is a damaged one, after it has
// been logged and set aside.
Steps Deserialize(int chunkX, int worldId, std::int64_t worldSeed, std::shared_ptr<ChunkRecord> chunk);

// The content before compression. Encode replaces what the buffer held.
void Encode(const ChunkRecord& chunk, SaveBytes& buffer);
void Decode(SaveView content, ChunkRecord& chunk);
// The same in steps, eight chunklets a step; what they are given must last until the last.
Steps EncodeInSteps(const ChunkRecord& chunk, SaveBytes& buffer);
Steps DecodeInSteps(SaveView content, ChunkRecord& chunk);

// The value of the size field: never less than the content.
int GetBufferSize(const ChunkRecord& chunk);

} // namespace ChunkSerializer
} // namespace Quorvale
