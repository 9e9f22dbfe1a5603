/*
 * Defines the concrete kinds of creature by plugging a strategy, and for hostile ones an attack,
 * into a shared base class. Peaceful kinds receive their strategy once, in Create. Hostile kinds
 * only override two factory methods, which HostileEntity calls: the attack at creation, the
 * strategy at each spawn and when idling ends.
 */
#pragma once

#include "creatures/actions/WalkingChases.h"
#include "creatures/kinds/HostileEntity.h"
#include "creatures/strategies/HostileStrategies.h"
#include "creatures/strategies/PeacefulStrategies.h"

namespace Quorvale {

// Keeps one strategy through all its lives.
template <class TStrategy>
class PeacefulKind : public PeacefulEntity {
public:
    void Create(IMainInstance& mainInstance, EntityId entityId) override
    {
        // The base part is created first, because the strategy is then built around this creature.
        PeacefulEntity::Create(mainInstance, entityId);
        SetActionStrategy(std::make_unique<TStrategy>(*this));
    }
};

using PeacefulWalkingEntity = PeacefulKind<PeacefulWalkingStrategy>;
using PeacefulFlyingEntity = PeacefulKind<PeacefulFlyingStrategy>;
using PeacefulSwimmingEntity = PeacefulKind<PeacefulSwimmingStrategy>;

// Nothing hurts a villager.
class Guide : public PeacefulWalkingEntity {
public:
    // The empty body drops the whole hit, knockback included. PotionSeller inherits it.
    void ReceiveDamage(ILivingCreature*, Vector2, DamageType, float, float) override {}
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::Guide; }
};

class PotionSeller final : public Guide {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::PotionSeller; }
};

// Both arguments must be constructible from the creature. Slime names no attack and gets the
// default one, while the shooting kinds have to name theirs.
template <class TStrategy, class TAttack = DefaultAttackBehaviour>
class HostileKind : public HostileEntity {
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override { return std::make_unique<TStrategy>(*this); }
    std::unique_ptr<AttackBehaviour> MakeAttackBehaviour() override { return std::make_unique<TAttack>(*this); }
};

using Slime = HostileKind<SlimeStrategy>;
using HostileFlyingEntity = HostileKind<HostileFlyingStrategy>;
using HostileFlyingShootingEntity = HostileKind<HostileFlyingShootingStrategy, RangedAttackBehaviour>;
using HostileSwimmingEntity = HostileKind<HostileSwimmingStrategy>;
using HostileWalkingRangedEntity =
    HostileKind<HostileWalkingStrategy<ChaseRangedCreatureAction>, RangedAttackBehaviour>;

class Wisp final : public HostileFlyingEntity {
public:
    float LightIntensity() override { return 1; }
    float LightRadius() const override { return 5; }
};

} // namespace Quorvale
