#include "fuzz/Target.h"
#include "persistence/SaveSamples.h"
#include "persistence/players/QuestSerializer.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {Testing::Hex(Testing::QuestFile)};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content, [](SaveView file) { return QuestSerializer::Encode(QuestSerializer::Decode(file)); });
}

} // namespace Quorvale
