#include "fuzz/Target.h"
#include "persistence/SaveSamples.h"
#include "persistence/players/PlayerSerializer.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {Testing::Hex(Testing::MapFile)};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content,
                   [](SaveView file) { return PlayerSerializer::EncodeMap(PlayerSerializer::DecodeMap(file)); });
}

} // namespace Quorvale
