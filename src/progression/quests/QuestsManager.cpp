/*
 * Makes quests from chance, from saved records or from a fixed list. GenerateQuest draws a number
 * of kills and a suitable kind, then prices the reward by what that kind drops. FromRecord
 * rebuilds a saved quest with its progress, and the journal then starts it with Init.
 */
#include "progression/quests/QuestsManager.h"

#include "catalogue/ItemSet.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "core/assets/ResourceManager.h"
#include "entities/EntitySettings.h"
#include "progression/quests/ItemQuests.h"
#include "progression/quests/KillQuest.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

namespace {

constexpr int FewestKills = 2;
constexpr int MostKills = 10;
constexpr int FallbackReward = 1000;

// Kinds are hunted unless listed, so a new EntityId that must not become a target has to be added
// here.
constexpr EntityId NeverHunted[] = {
    EntityId::None,    EntityId::Player,     EntityId::Guide,      EntityId::MegaSkeleton, EntityId::MegaSlime,
    EntityId::Wyvern,  EntityId::MegaZombie, EntityId::DarkSpirit, EntityId::Item,         EntityId::Projectile,
    EntityId::Raccoon, EntityId::Fox,        EntityId::Duck,       EntityId::PotionSeller,
};

EntityId DrawKind()
{
    const auto kinds = EnumValues<EntityId>();
    // Draws again until the kind is suitable, which ends only because some kinds are not in
    // NeverHunted.
    while (true) {
        const EntityId kind = kinds[static_cast<std::size_t>(RandomManager::Next(0, static_cast<int>(kinds.size())))];
        if (QuestsManager::IsSuitableEntity(kind))
            return kind;
    }
}

// Twice the most that the creatures themselves could drop.
int RewardFor(EntityId kind, int kills)
{
    const ResourceManager& resources = Main::Instance().GetResourceManager();
    // Kinds without settings, or whose loot holds no golden coins, pay the fixed amount however
    // many kills are asked.
    if (!resources.HasEntitySettings(kind))
        return FallbackReward;
    const auto& loot = resources.GetEntitySettings(kind).loot.lootItems;
    const auto coins = std::ranges::find(loot, ItemId::GoldenCoin, &LootItem::itemId);
    // Five kills of a kind that drops at most 30 coins pay 2 * 5 * 30 = 300.
    return coins != loot.end() ? 2 * kills * coins->maxCount : FallbackReward;
}

QuestPtr Errand(int id, ItemId ore, int count, ItemId reward)
{
    return std::make_shared<CollectQuest>(id, QuestType::Collect, std::vector{ItemSet::GetItemClone(ore, count)},
                                          std::vector{ItemSet::GetItemClone(reward)});
}

} // namespace

QuestPtr QuestsManager::GenerateQuest()
{
    // The upper bound is exclusive, hence the + 1 to make ten kills possible.
    const int kills = RandomManager::Next(FewestKills, MostKills + 1);
    const EntityId kind = DrawKind();
    const int id = RandomManager::Next(std::numeric_limits<int>::max());
    // The kill count starts at 0 but already names the kind, as both are saved together.
    return std::make_shared<KillQuest>(id, QuestType::Kill, KillCount{kind, kills}, KillCount{kind, 0},
                                       std::vector{ItemSet::GetItemClone(ItemId::GoldenCoin, RewardFor(kind, kills))});
}

bool QuestsManager::IsSuitableEntity(EntityId entityId)
{
    return std::ranges::find(NeverHunted, entityId) == std::end(NeverHunted);
}

QuestPtr QuestsManager::FromRecord(const QuestRecord& record)
{
    std::vector<ItemPtr> reward;
    for (const ItemRecord& stack : record.reward) {
        // A stack that yields no item is left out, and the rest of the reward is kept.
        if (ItemPtr item = stack.ToItem())
            reward.push_back(std::move(item));
    }
    // A record of another type comes back as a plain Quest, with its id, type and reward but no
    // goal to follow.
    if (record.questType != QuestType::Kill)
        return std::make_shared<Quest>(record.id, record.questType, std::move(reward));
    return std::make_shared<KillQuest>(record.id, record.questType, record.necessaryEntity, record.killedEntity,
                                       std::move(reward));
}

std::vector<QuestPtr> QuestsManager::GuideQuests()
{
    // The ids are fixed at 0 to 2, unlike the random ids of generated quests.
    return {Errand(0, ItemId::SilverOre, 10, ItemId::SilverPickaxe),
            Errand(1, ItemId::GoldOre, 10, ItemId::GoldBroadsword),
            Errand(2, ItemId::PlatinumOre, 20, ItemId::PlatinumChestplate)};
}

} // namespace Quorvale
