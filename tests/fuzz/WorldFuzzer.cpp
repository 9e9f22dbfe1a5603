#include "fuzz/Target.h"
#include "persistence/SaveSamples.h"
#include "persistence/WorldSerializer.h"
#include "world/WorldData.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    using namespace Testing;
    return {Hex(WorldFile), Hex("01" + WorldHead + WorldVisits + WorldTables)};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content, [](SaveView file) {
        const WorldData world = WorldSerializer::Decode(file);
        return WorldSerializer::Encode(world, world.time, world.lastTimePlayed);
    });
}

} // namespace Quorvale
