#pragma once

#include "creatures/actions/BaseMovingCreatureAction.h"
#include "engine/base/Handle.h"

namespace Quorvale {

class HostileEntity;
class ILivingCreature;

// What a hostile creature does about one target.
class ChaseAction : public BaseMovingCreatureAction {
public:
    void PlayOnCreature(HostileEntity& creature, ILivingCreature& target, std::int64_t tick,
                        MovementUpdateData& movement);

    // A chase whose target has left the world breaks off.
    void Tick() final;

protected:
    virtual void Chase(ILivingCreature& target) = 0;

    HostileEntity& Hunter() const { return *_hunter; }
    // Null once it has left the world.
    ILivingCreature* Target() const { return _target.Get(); }

    // Dead, or as far off as this kind will follow.
    bool HasEscaped(const ILivingCreature& target) const;
    bool IsInAttackRange(const ILivingCreature& target) const;
    // Stands still and attacks, unless the target is hidden.
    bool TryShoot(ILivingCreature& target);

private:
    HostileEntity* _hunter = nullptr;
    Engine::Handle<ILivingCreature> _target;
};

} // namespace Quorvale
