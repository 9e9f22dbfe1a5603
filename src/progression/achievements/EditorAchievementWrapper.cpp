/*
 * Runs the achievements with titles for ids and answers their changes on the spot instead of
 * reporting them. This Init leaves `_initialized` false, so PrepareSave hands out an empty job.
 */
#include "progression/achievements/EditorAchievementWrapper.h"

#include "progression/achievements/AchievementKinds.h"

namespace Quorvale {

void EditorAchievementWrapper::Init(IPlayerClient& playerClient)
{
    const std::string titles[AchievementCount] = {
        "Complete tutorial",
        "Collect wood",
        "Collect any hammer",
        "Dig any ore",
        "Dig crystal heart",
        "Collect iron anvil",
        "Colect chest",
        "Reach biome hell",
        "Play more than 24500 tics",
        "Equip armor set",
        "Use all crafting stations",
        "Collect all armor elements",
        "Dig 5000 blocks",
        "Kill all slimes",
        "Kill all boses",
        "Kill dark spirit",
        "Kill mega skeleton",
        "Kill mega slime",
        "Kill mega zombie",
        "Kill wyvern",
        "Achieve max health cap",
    };
    _achievements = MakeAchievements(titles, playerClient);
    // Replaced before the loop, so that the new goal is activated and subscribed like the rest.
    _achievements[WoodAchievementIndex] = std::make_unique<CollectAchievement>(
        titles[WoodAchievementIndex], playerClient, TreeBlocks(), CollectType::OneOfAll);
    for (const auto& achievement : _achievements) {
        achievement->SetState(true);
        achievement->StatusChanged.Subscribe(_life, [](Achievement& changed) {
            // Stands in for the service's answer. A goal without steps has progress 0 and is
            // retired at once; 120 of 5000 stays active, and 5000 of 5000 is retired.
            changed.SetState(changed.Progress() != 0 && changed.Progress() < changed.Goal());
        });
    }
}

} // namespace Quorvale
