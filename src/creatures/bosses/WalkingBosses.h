#pragma once

#include "creatures/bosses/HostileBoss.h"
#include "engine/base/Handle.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

// A boss called up by kills. The world lists it while it lives, so that there is only one.
class HostileWalkingBoss : public HostileBoss {
public:
    using HostileBoss::Spawn;
    void Spawn(Vector2i cell, bool serialize) override;
};

// Fires a fan of arrows into the air, two of which explode.
class MegaSkeleton final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaArcher; }
    bool CanAttack() override;
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
    std::unique_ptr<AttackBehaviour> MakeAttackBehaviour() override;
    Engine::Routine ShootFan(float targetX);
};

// Sheds small slimes when it is hit.
class MegaSlime final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaSlime; }
    void ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                       float force) override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
};

// Hurls zombies, which then stay in the world.
class MegaZombie final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaZombie; }
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;
    void CancelUltimate() override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
    Engine::Routine Recover(Engine::Handle<ILivingCreature> target, Completion onComplete);
    void ThrowZombie(const ILivingCreature& target);
    Engine::Routine Carry(Engine::Handle<LivingCreature> zombie, float angle);
    bool TouchesPlayer() const;

    Engine::Tracked _throw;
};

} // namespace Quorvale
