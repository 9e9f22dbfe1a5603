#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Quorvale {

class HostileEntity;
class ILivingCreature;
class Item;

// The attack that a chase asks for, with its cooldown. Hurting by touch is not one of these.
class AttackBehaviour {
public:
    explicit AttackBehaviour(HostileEntity& entity) : _entity(entity) {}
    virtual ~AttackBehaviour() = default;

    bool IsAttackInCoolDown() const;
    bool CanAttack() const { return !IsAttackInCoolDown(); }
    void Attack(ILivingCreature& target);
    bool CanSeeTarget(const ILivingCreature& target) const;

protected:
    virtual void Execute(ILivingCreature& target) = 0;
    // Where the line of sight starts.
    virtual Vector2 Eye() const;

    HostileEntity& Attacker() const { return _entity; }

private:
    HostileEntity& _entity;
    std::int64_t _lastAttackTime = 0;
};

// For the kinds that hurt by touch alone: no chase of theirs asks for an attack, since only a ranged chase does.
class DefaultAttackBehaviour final : public AttackBehaviour {
public:
    using AttackBehaviour::AttackBehaviour;

private:
    void Execute(ILivingCreature& target) override;
};

// Shoots the kind's ammunition when the attack clip gives the word.
class RangedAttackBehaviour final : public AttackBehaviour {
public:
    using AttackBehaviour::AttackBehaviour;

    // The weapon may be null.
    static float GetVelocity(const Item* weapon, const Item& ammo);
    // The point above the target that makes up for the drop of the shot.
    Vector2 TakeAim(const Item& ammo, Vector2 target) const;

private:
    void Execute(ILivingCreature& target) override;
    Vector2 Eye() const override;
    void ThrowProjectile(Vector2 worldPos, const Item& ammo);
};

} // namespace Quorvale
