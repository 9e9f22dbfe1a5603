#pragma once

#include "catalogue/ids/EntityId.h"
#include "engine/math/Bounds.h"

#include <cstdint>
#include <map>

namespace Quorvale {

class IMainInstance;
class IPlayer;
class ISpawnManager;
class IWorld;
struct WorldData;

// Decides when a boss appears: three are called up by a player's kills, and two guard the dungeon.
class BossSpawner final {
public:
    static constexpr int KillsForBoss = 100;

    BossSpawner(IMainInstance& mainInstance, ISpawnManager& spawnManager)
        : _mainInstance(mainInstance), _spawnManager(spawnManager)
    {
    }

    // Touching this box wakes the wyvern or the dark spirit, which appears at its centre.
    static Bounds GuardArea(const WorldData& world, EntityId guard);
    // Puts the guard's mark on the map at that box, or takes it off once the guard has been killed.
    static void MarkPost(IWorld& world, EntityId guard);
    // None for a kind whose deaths call nobody up.
    static EntityId GetBossByKilledEntity(EntityId killed);
    // By a player's lifetime kills: at 100 of the boss's followers, and after that at 300, 400, 500 ...
    static bool HasEarnedBoss(EntityId boss, const std::map<EntityId, std::int32_t>& kills);

    void CheckConditionForBossSpawn(IPlayer& player, EntityId killed);
    // The additional check sets the wyvern on a player who starts inside the dungeon.
    void CheckDungeonBossSpawn(IPlayer& player, bool additionalCheckForWyvern);
    void ShowGuards();

private:
    bool IsWaiting(EntityId guard) const;
    bool WakeOnTouch(IPlayer& player, EntityId guard);

    IMainInstance& _mainInstance;
    ISpawnManager& _spawnManager;
};

} // namespace Quorvale
