/*
 * Ties goals to the game events that can fulfil them. The constructors subscribe under
 * `_listening` and hand what they hear to ReachIf, or to Tick, which checks it against the list of
 * kinds first. When a goal is reached, ReachIf ends `_listening`, and with it the subscriptions.
 * The dig goal that counts blocks works differently: one handler adds up the tiles, and a second
 * one on the clock decides when to announce the sum.
 */
#include "progression/achievements/AchievementKinds.h"

#include "catalogue/Item.h"
#include "core/IFrameEvents.h"
#include "creatures/effects/IEffectManager.h"
#include "items/IBackpack.h"
#include "items/crafting/CraftManager.h"
#include "player/IArmor.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "progression/tutorial/TutorialController.h"

#include <limits>

namespace Quorvale {

namespace {

constexpr int TicksBetweenCounts = 100;
constexpr float HealthToReach = 300;

// Pieces of no set do not break the match while they come first.
bool WearsOneSet(const IArmor& armor)
{
    ArmorSet set = ArmorSet::None;
    for (const ItemPtr& piece : armor.ArmorItems()) {
        // A null piece fails the match at once, so every slot has to be filled. After that each
        // piece is compared with the set of the one before: A, A, B fails at B.
        if (!piece || (set != ArmorSet::None && piece->Properties().armor.armorSet != set))
            return false;
        set = piece->Properties().armor.armorSet;
    }
    return true;
}

} // namespace

CompleteTutorialAchievement::CompleteTutorialAchievement(std::string id, IPlayerClient& player)
    : Achievement(std::move(id))
{
    // Without a tutorial controller nothing is subscribed and this goal cannot be reached, so the
    // controller has to exist before the achievement is made.
    if (const TutorialController* tutorial = player.GetTutorialController())
        tutorial->TutorialCompleted.Subscribe(_listening, [this] { ReachIf(true); });
}

CollectAchievement::CollectAchievement(std::string id, IPlayerClient& player, std::vector<ItemId> items,
                                       CollectType collectType)
    : ChecklistAchievement(std::move(id), std::move(items), collectType)
{
    const auto onItem = [this](const ItemPtr& item, OriginOfItem origin) {
        if (_collectType == CollectType::Origin)
            ReachIf(origin == _originOfItem);
        else
            Tick(item->GetItemId());
    };
    player.GetBackpack()->ItemAdded.Subscribe(_listening, onItem);
    // Both events share one handler, so an item counts whether the backpack reports it as added or
    // as updated.
    player.GetBackpack()->ItemUpdated.Subscribe(_listening, onItem);
}

CollectAchievement::CollectAchievement(std::string id, IPlayerClient& player, OriginOfItem origin)
    : CollectAchievement(std::move(id), player, {}, CollectType::Origin)
{
    // The handler reads this field when an item arrives, so it may be set after the delegated
    // constructor has subscribed.
    _originOfItem = origin;
}

DigAchievement::DigAchievement(std::string id, IPlayerClient& player, std::vector<ItemId> tiles,
                               CollectType collectType)
    : ChecklistAchievement(std::move(id), std::move(tiles), collectType)
{
    player.GetPlayerController().TileDestroyed.Subscribe(_listening, [this](ItemId tile) {
        // With Any the kind of tile does not matter and Tick is bypassed. The count stops at the
        // largest int, because going past it would be undefined behaviour.
        if (_collectType != CollectType::Any)
            Tick(tile);
        else if (_progress < std::numeric_limits<int>::max())
            ++_progress;
    });
}

DigAchievement::DigAchievement(std::string id, IFrameEvents& clock, IPlayerClient& player, int goal)
    : DigAchievement(std::move(id), player, {}, CollectType::Any)
{
    _goal = goal;
    clock.OnTick.Subscribe(_listening, [this](std::int64_t tick) {
        // The exchange runs only on ticks divisible by 100 and moves the mark up to the present
        // count. With 40 at the last mark and 47 now, 40 < 47 announces; if no tile falls before
        // the next mark, 47 < 47 stays quiet. The mark is not part of the record, so after loading
        // it starts from 0 and a stored count is taken as growth.
        if (tick % TicksBetweenCounts == 0 && std::exchange(_lastProgress, _progress) < _progress)
            RaiseStatusChanged();
    });
}

KillAchievement::KillAchievement(std::string id, IPlayerClient& player, std::vector<EntityId> kinds,
                                 CollectType collectType)
    : ChecklistAchievement(std::move(id), std::move(kinds), collectType)
{
    player.GetPlayerStatsController().EntityKilled.Subscribe(_listening, [this](EntityId kind) { Tick(kind); });
}

UseCraftingStationAchievement::UseCraftingStationAchievement(std::string id, CraftManager& craftManager,
                                                             std::vector<CraftingStation> stations,
                                                             CollectType collectType)
    : ChecklistAchievement(std::move(id), std::move(stations), collectType)
{
    // An attempt counts as a use, even one that lacks an ingredient: the window offers only stations in reach.
    craftManager.OnCraft.Subscribe(_listening, [this](const Recipe& recipe, bool) { Tick(recipe.craftingStation); });
}

EquipArmorSetAchievement::EquipArmorSetAchievement(std::string id, IPlayerClient& player) : Achievement(std::move(id))
{
    const IArmor& armor = *player.GetArmor();
    // The whole outfit is checked again at each change, whatever the event carries. The armour is
    // held by reference and has to outlive the subscription.
    armor.ArmorEquiped.Subscribe(_listening, [this, &armor](const auto&...) { ReachIf(WearsOneSet(armor)); });
}

ReachBiomeAchievement::ReachBiomeAchievement(std::string id, IPlayerClient& player, BiomeId biome)
    : Achievement(std::move(id))
{
    player.BiomeChanged.Subscribe(_listening, [this, biome](BiomeId entered) { ReachIf(entered == biome); });
}

SurvivalTimeAchievement::SurvivalTimeAchievement(std::string id, IFrameEvents& clock, std::int64_t tick)
    : Achievement(std::move(id))
{
    // At least, not equal: a clock that starts beyond the tick still passes the test.
    clock.OnTick.Subscribe(_listening, [this, tick](std::int64_t now) { ReachIf(now >= tick); });
}

MaxHealthCapAchievement::MaxHealthCapAchievement(std::string id, IPlayerClient& player) : Achievement(std::move(id))
{
    player.GetPlayerStatsController().HealthChanged.Subscribe(_listening, [this, &player](float, float maxHealth) {
        // The bonus from effects is taken off first. A maximum of 320 with a bonus of 40 gives 280
        // and falls short, while 340 with the same bonus gives 300 and is enough.
        ReachIf(maxHealth - player.GetEffectManager().HealthBonus() >= HealthToReach);
    });
}

} // namespace Quorvale
