/*
 * Declares the spawn manager that ties the settings table, the boss spawner and the frame events
 * together for one game. Ticks, player moves and chunklet changes drive it once it is constructed,
 * and the public calls serve the rest of the game.
 */
#pragma once

#include "core/threads/Steps.h"
#include "creatures/spawning/BossSpawner.h"
#include "creatures/spawning/ISpawnManager.h"
#include "creatures/spawning/SpawnSettings.h"
#include "engine/base/Connection.h"
#include "engine/base/Tracked.h"

#include <map>
#include <optional>
#include <set>

namespace Quorvale {

class SpawnManager final : public ISpawnManager {
public:
    // Round the player: creatures appear inside the first box but outside the second.
    static constexpr Vector2i SpawnAreaSize{112, 62};
    // Measured as full width and height round the player's centre, so nothing is placed within 34
    // cells to the side and 24 up or down at once.
    static constexpr Vector2i NoSpawnAreaSize{68, 48};

    explicit SpawnManager(IMainInstance& mainInstance);

    bool DisableTickSpawn() const override { return _disableTickSpawn; }
    void SetDisableTickSpawn(bool disable) override { _disableTickSpawn = disable; }
    void RaiseTutorialFinished() override { StartTickSpawn(); }

    LivingCreature* SpawnEntity(EntityId entityId, Vector2i worldPos, bool serialize) override;
    LivingCreature* SpawnEntity(Entity& entity, Vector2i worldPos, bool serialize) override;
    void Init(IPlayer& player) override;
    void SpawnFromSave(const LivingCreatureData& data) override;
    void CheckBossSpawnConditions(IPlayer& player, EntityId killed) override;
    std::optional<Vector2i> TryGetSpawnPosition(IPlayer& player, IEntity& entity) override;
    bool CheckSpawnConditions(IPlayer& player, IEntity& entity, Vector2i worldPos) override;

private:
    // What stands round one player: the two counts are held against the row's limits, and the cost
    // slows further attempts or stops them.
    struct Population {
        int hostile = 0;
        int peaceful = 0;
        float cost = 0;
    };

    void OnStartWorldBuilded();
    void OnChunkletActivated(Vector2i chunklet, bool active);
    void OnGameEjected();
    void AddMissingPotionSeller();
    void PrepareKinds();
    bool PrepareNextStep();
    void StartTickSpawn();
    void TrySpawnNear(IPlayer& player);
    Population CountCreatures(const Bounds& area) const;
    std::optional<Vector2i> DropToGround(const IPlayer& player, const IEntity& entity, Vector2i cell) const;
    bool Fits(const IEntity& entity, Vector2i cell) const;

    IMainInstance& _mainInstance;
    SpawnSettings _settings;
    BossSpawner _bossSpawner;
    bool _disableTickSpawn = false;
    // Empty until StartTickSpawn, which in a tutorial world waits for the tutorial's end.
    Engine::Connection _onTick;
    // One connection for each player passed to Init, kept until the game is left.
    std::map<const IPlayer*, Engine::Connection> _onPlayerMoved;
    std::set<EntityId> _prepared; // whose views' data has been read ahead, or is being read
    // The kind being read at the moment; empty between kinds.
    std::optional<Steps> _preparing;
    Engine::Tracked _game; // owns the other subscriptions, until the game is left
};

} // namespace Quorvale
