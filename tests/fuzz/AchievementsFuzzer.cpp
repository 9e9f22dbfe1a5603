#include "catalogue/ids/BiomeId.h"
#include "fuzz/Target.h"
#include "progression/achievements/AchievementsFile.h"
#include "progression/achievements/ChecklistAchievement.h"

namespace Quorvale {
namespace {

// The game's own need a player to listen to.
Achievements Checklists()
{
    Achievements all;
    all.push_back(std::make_unique<ChecklistAchievement<ItemId>>("items", std::vector{ItemId::Dirt, ItemId::Stone},
                                                                 CollectType::All));
    all.push_back(std::make_unique<ChecklistAchievement<BiomeId>>(
        "places", std::vector{BiomeId::Forest, BiomeId::Desert}, CollectType::All));
    return all;
}

} // namespace

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {AchievementsFile::Encode(Checklists())};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content, [](SaveView file) {
        const Achievements achievements = Checklists();
        AchievementsFile::Decode(file, achievements);
        return AchievementsFile::Encode(achievements);
    });
}

} // namespace Quorvale
