#pragma once

#include "catalogue/ItemPtr.h"
#include "creatures/attacks/AttackBehaviour.h"
#include "creatures/attacks/CollisionAttackComponent.h"
#include "creatures/kinds/PeacefulEntity.h"

namespace Quorvale {

// A creature that hurts players by its touch, and leaves the surface at daybreak. By itself, one that walks at them.
class HostileEntity : public PeacefulEntity {
public:
    void Create(IMainInstance& mainInstance, EntityId entityId) override;
    using PeacefulEntity::Spawn;
    void Dispose() override;

    bool CanAttack() override { return _attackBehaviour->CanAttack(); }
    bool CanSeeTarget(ILivingCreature& target) override { return _attackBehaviour->CanSeeTarget(target); }
    void Attack(ILivingCreature& target) override { _attackBehaviour->Attack(target); }
    void CollissionAttack(ILivingCreature& target) override;
    void MakeIdle(bool idle) override;

    // Falls apart without dying: no loot, and nobody is credited.
    virtual void Vanish();

    // Null, with an error logged, for a kind whose settings give it nothing to shoot.
    const Item* AmmoForShot() const;

    Engine::Event<> EntityAttacked; // after each hit by touch

protected:
    virtual std::unique_ptr<ICreatureActionStrategy> GetStrategy();
    virtual std::unique_ptr<AttackBehaviour> MakeAttackBehaviour();

    void Spawn() override;
    void OnUpdated() override;

private:
    void OnDayStarted();

    CollisionAttackComponent _collisionAttack{*this};
    std::unique_ptr<AttackBehaviour> _attackBehaviour;
    ConstItemPtr _ammo;
};

} // namespace Quorvale
