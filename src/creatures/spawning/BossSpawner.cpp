/*
 * Brings bosses into the world through the spawn manager by two separate routes. A kill is mapped
 * to the boss it counts towards and weighed against the player's lifetime tally, while the wyvern
 * and the dark spirit are woken by where a player stands. The guards' killed flags and positions
 * are read afresh from the world data at each check, and their map marks sit at the centre of the
 * same box that wakes them.
 */
#include "creatures/spawning/BossSpawner.h"

#include "catalogue/EnumHelper.h"
#include "creatures/Senses.h"
#include "creatures/spawning/ISpawnManager.h"
#include "entities/Entity.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

namespace Quorvale {

namespace {

constexpr Vector2i WyvernAmbushOffset{0, 48};

bool IsKilled(const WorldData& world, EntityId guard)
{
    return guard == EntityId::Wyvern ? world.wyvernKilled : world.darkSpiritKilled;
}

// One cell of the player's box without a dungeon wall is enough for a no.
bool IsInsideDungeonWalls(const IWorld& world, const IPlayer& player)
{
    const Vector2i size = player.BoundsSizeInt();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!EnumHelper::IsDungeonWall(world.GetTileData(player.CurrentPosWorld() + Vector2i(x, y)).wallId))
                return false;
        }
    }
    return true;
}

} // namespace

// Trigger and spawn may be opposite corners in either order: with the trigger at (10, 40) and the
// spawn at (30, 20) the box runs from (10, 20) to (30, 40), and its centre is (20, 30).
Bounds BossSpawner::GuardArea(const WorldData& world, EntityId guard)
{
    const bool wyvern = guard == EntityId::Wyvern;
    const Vector2 trigger = (wyvern ? world.wyvernTriggerPosition : world.darkSpiritTriggerPosition).ToVector2();
    const Vector2 spawn = (wyvern ? world.wyvernSpawnPosition : world.darkSpiritSpawnPosition).ToVector2();
    return Bounds::FromMinMax(glm::min(trigger, spawn), glm::max(trigger, spawn));
}

EntityId BossSpawner::GetBossByKilledEntity(EntityId killed)
{
    if (killed == EntityId::SkeletonArcher)
        return EntityId::MegaSkeleton;
    if (EnumHelper::IsZombie(killed))
        return EntityId::MegaZombie;
    return EnumHelper::IsSlime(killed) ? EntityId::MegaSlime : EntityId::None;
}

bool BossSpawner::HasEarnedBoss(EntityId boss, const std::map<EntityId, std::int32_t>& kills)
{
    std::int64_t followers = 0;
    std::int64_t bosses = 0;
    for (const auto& [kind, count] : kills) {
        // The boss is matched before its followers, so its own deaths only raise the bar: after
        // one of them it stands at 100 * (1 + 2) = 300.
        if (kind == boss)
            bosses = count;
        else if (GetBossByKilledEntity(kind) == boss)
            followers += count;
    }
    return followers >= KillsForBoss * (bosses == 0 ? 1 : bosses + 2);
}

void BossSpawner::CheckConditionForBossSpawn(IPlayer& player, EntityId killed)
{
    const EntityId boss = GetBossByKilledEntity(killed);
    if (boss == EntityId::None || _mainInstance.GetWorld().GetWorldData().HasBoss(boss) ||
        LayerOfRow(player.CurrentPosWorld().y) != WorldLayer::Surface ||
        !HasEarnedBoss(boss, player.GetPlayerData().killedEntities))
        return;
    // The search needs the entity's size and behaviour, so it is taken from the pool first and
    // disposed of if no cell is found. The tally is untouched by that, so the next matching kill
    // tries again.
    Entity& entity = Entity::FromPool(_mainInstance, boss);
    if (const auto cell = _spawnManager.TryGetSpawnPosition(player, entity))
        _spawnManager.SpawnEntity(entity, *cell, true);
    else
        entity.Dispose();
}

void BossSpawner::CheckDungeonBossSpawn(IPlayer& player, bool additionalCheckForWyvern)
{
    // The ambush is considered only when touching the box hasn't just woken the wyvern.
    if (!WakeOnTouch(player, EntityId::Wyvern) && additionalCheckForWyvern && IsWaiting(EntityId::Wyvern) &&
        player.GetBiomeId() == BiomeId::Dungeon && IsInsideDungeonWalls(_mainInstance.GetWorld(), player))
        _spawnManager.SpawnEntity(EntityId::Wyvern, player.CurrentPosWorld() + WyvernAmbushOffset, false);
    WakeOnTouch(player, EntityId::DarkSpirit);
}

void BossSpawner::ShowGuards()
{
    IWorld& world = _mainInstance.GetWorld();
    for (const EntityId guard : {EntityId::Wyvern, EntityId::DarkSpirit}) {
        if (!IsKilled(world.GetWorldData(), guard))
            MarkPost(world, guard);
    }
}

void BossSpawner::MarkPost(IWorld& world, EntityId guard)
{
    const WorldData& data = world.GetWorldData();
    world.UpdatePoint(guard == EntityId::Wyvern ? MiniMapPointType::Wyvern : MiniMapPointType::DarkSpirit,
                      Helper::ToV2i(GuardArea(data, guard).center), !IsKilled(data, guard));
}

bool BossSpawner::IsWaiting(EntityId guard) const
{
    IWorld& world = _mainInstance.GetWorld();
    // Counting those already in the world keeps a living guard from being doubled while the player
    // goes on touching its box.
    return !IsKilled(world.GetWorldData(), guard) && world.ContainsEntity(guard) == 0;
}

bool BossSpawner::WakeOnTouch(IPlayer& player, EntityId guard)
{
    const Bounds area = GuardArea(_mainInstance.GetWorld().GetWorldData(), guard);
    if (!player.GetBounds().Intersects(area) || !IsWaiting(guard))
        return false;
    _spawnManager.SpawnEntity(guard, Helper::ToV2i(area.center), false);
    return true;
}

} // namespace Quorvale
