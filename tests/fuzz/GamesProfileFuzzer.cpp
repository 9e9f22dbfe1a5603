#include "fuzz/Target.h"
#include "services/games/GamesProfile.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    const AchievementState states[] = {{"wood", true, 0}, {"miner", false, 40}};
    return {GamesProfile::Encode(states)};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content, [](SaveView file) { return GamesProfile::Encode(GamesProfile::Decode(file)); });
}

} // namespace Quorvale
