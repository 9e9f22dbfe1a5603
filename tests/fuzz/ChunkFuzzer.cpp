#include "fuzz/Target.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/SaveSamples.h"
#include "world/records/ChunkRecord.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    // Without cells, changes fall in the lists.
    const std::string bare = std::string(2 * (18 + 2 * ChunkRecord::ChunkletCount) - 2, '0');
    return {Testing::Hex(Testing::ChunkFile), Testing::Hex("06" + bare + Testing::ChunkLists)};
}

void Fuzzing::Read(SaveView content)
{
    static ChunkRecord chunk;
    CheckRoundTrip(content, [](SaveView file) {
        SaveBytes written;
        ChunkSerializer::Decode(file, chunk);
        ChunkSerializer::Encode(chunk, written);
        return written;
    });
}

} // namespace Quorvale
