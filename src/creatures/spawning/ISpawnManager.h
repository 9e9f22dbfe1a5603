#pragma once

#include "core/Vector2i.h"

#include <cstdint>
#include <optional>

namespace Quorvale {

class Entity;
class IEntity;
class IPlayer;
class LivingCreature;
struct LivingCreatureData;
enum class EntityId : std::int16_t;

// Decides whether, what and where creatures appear. Main thread only.
class ISpawnManager {
public:
    virtual ~ISpawnManager() = default;

    virtual bool DisableTickSpawn() const = 0;
    virtual void SetDisableTickSpawn(bool disable) = 0;

    // In the tutorial's world creatures appear by themselves only after this.
    virtual void RaiseTutorialFinished() = 0;

    // The cell is the lower left of the creature's box; `serialize` saves the creature with its chunk.
    // Null when the cell is outside the world or not loaded.
    virtual LivingCreature* SpawnEntity(EntityId entityId, Vector2i worldPos, bool serialize) = 0;
    virtual LivingCreature* SpawnEntity(Entity& entity, Vector2i worldPos, bool serialize) = 0;

    // Called each time a player is spawned: watches for the player meeting a dungeon guard.
    virtual void Init(IPlayer& player) = 0;

    virtual void SpawnFromSave(const LivingCreatureData& data) = 0;

    // Called once the kill has been counted.
    virtual void CheckBossSpawnConditions(IPlayer& player, EntityId killed) = 0;

    // A cell near the player, but out of sight, where the entity may appear.
    virtual std::optional<Vector2i> TryGetSpawnPosition(IPlayer& player, IEntity& entity) = 0;
    virtual bool CheckSpawnConditions(IPlayer& player, IEntity& entity, Vector2i worldPos) = 0;
};

} // namespace Quorvale
