#pragma once

namespace Quorvale {

class IChunk;
class IMainInstance;
struct ChunkRecord;

// Between the live things in a chunk and their saved records. Main thread.
namespace ChunkContents {

// Copies the chunk's chests, doors, campfires, drops and lasting creatures into the record.
void Save(IMainInstance& mainInstance, const IChunk& chunk, ChunkRecord& record);

// Brings them all back into play; the chunk must be in the world already. What cannot be made is logged and left out.
void Load(IMainInstance& mainInstance, const ChunkRecord& record);

} // namespace ChunkContents
} // namespace Quorvale
