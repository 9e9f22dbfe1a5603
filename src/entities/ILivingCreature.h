#pragma once

#include "catalogue/ItemPtr.h"
#include "entities/DamageType.h"
#include "entities/IEntity.h"

#include <functional>

namespace Quorvale {

class IAccessory;
class IArmor;
class IBackpack;
class IEffectManager;
class ILivingCreatureStatsController;
class LivingCreatureController;
struct AttackSettings;
struct BehaviourSettings;
struct LivingCreatureData;

// An entity with health: a creature, a boss, a villager or the player.
class ILivingCreature : public virtual IEntity {
public:
    virtual const ItemPtr& ItemInHand() const = 0;
    virtual float SpawnCost() const = 0;
    // These three are null for all but the player.
    virtual IBackpack* GetBackpack() const = 0;
    virtual IArmor* GetArmor() const = 0;
    virtual IAccessory* GetAccessory() const = 0;
    virtual IEffectManager& GetEffectManager() const = 0;
    virtual LivingCreatureController& GetLivingCreatureController() const = 0;
    virtual LivingCreatureData& GetLivingCreatureData() const = 0;
    virtual ILivingCreatureStatsController& StatsController() const = 0;
    virtual const BehaviourSettings& Behaviour() const = 0;
    virtual const AttackSettings& GetAttackSettings() const = 0;
    // Whether the creature is saved with its chunk.
    virtual bool Serialize() const = 0;

    virtual void Attack(ILivingCreature& target) = 0;
    virtual void CollissionAttack(ILivingCreature& target) = 0;
    // A fatal hit disposes a creature before this returns. The attacker may be null.
    virtual void ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                               float force) = 0;

    virtual void Spawn(Vector2i cell, bool serialize) = 0;
    virtual void Teleport(Vector2i cell, std::function<void()> onComplete = {}) = 0;
};

} // namespace Quorvale
