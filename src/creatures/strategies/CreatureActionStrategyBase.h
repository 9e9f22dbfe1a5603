#pragma once

#include "creatures/actions/ChaseAction.h"
#include "creatures/actions/WalkingActions.h"
#include "creatures/strategies/ICreatureActionStrategy.h"
#include "engine/base/Handle.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"

#include <type_traits>
#include <typeinfo>

namespace Quorvale {

// The rules that strategies are put together from. All actions of a strategy share its movement record, so each
// finds the input that the one before left.
class CreatureActionStrategyBase : public ICreatureActionStrategy {
public:
    explicit CreatureActionStrategyBase(LivingCreature& creature);

    ILivingCreature* Target() const final { return _target.Get(); }

protected:
    LivingCreature& Creature() const { return _creature; }
    MovementUpdateData& MovementData() { return _movementData; }

    // Keeps the target while it lives and is near enough; without one, takes the first player who is.
    ILivingCreature* SearchTarget();
    virtual void LostTarget();

    // The active action if it is a T, else null. Strategies ask this many times a tick, and an action of the very
    // class asked for is told by its type alone, without a search through its bases; only a final class needs no
    // search otherwise.
    template <class T>
    T* Active() const
    {
        CreatureAction* action = _creature.ActiveAction();
        if (!action)
            return nullptr;
        if (typeid(*action) == typeid(T))
            return static_cast<T*>(action);
        if constexpr (std::is_final_v<T>)
            return nullptr;
        else
            return dynamic_cast<T*>(action);
    }

    template <class T>
    bool Reports(TickResult result) const
    {
        const T* action = Active<T>();
        return action && action->Result() == result;
    }

    template <class TChase>
    bool ChaseHasFailed() const
    {
        return Reports<TChase>(TickResult::Stuck) || Reports<TChase>(TickResult::CanNotReachTarget);
    }

    template <class T>
    bool HasLasted(int duration, std::int64_t tick) const
    {
        const T* action = Active<T>();
        return action && tick - action->StartTick() >= duration;
    }

    // Makes a fresh T the active action; it has yet to be played.
    template <class T>
    T& Activate()
    {
        auto action = CreatureAction::Get<T>();
        T& activated = *action;
        _creature.SetActiveAction(std::move(action));
        return activated;
    }

    template <class T>
    void Start(std::int64_t tick)
    {
        Activate<T>().PlayOnCreature(_creature, tick, _movementData);
    }

    template <class TChase>
    void StartChase(ILivingCreature& target)
    {
        PlayChase(Activate<TChase>(), target);
    }

    void RerollIdle();
    void RerollRoam();
    void StartIdle(std::int64_t tick);
    bool PanicIsOver(std::int64_t tick) const;

    // Idles when there is nothing to do, or a roam, a panic or a flight from a hazard is over. False otherwise.
    template <class TRoam>
    bool ApplyIdle(std::int64_t tick)
    {
        if (_creature.ActiveAction() && !HasLasted<TRoam>(_roamTick, tick) &&
            !Reports<GoFromHazardAction>(TickResult::Break) && !PanicIsOver(tick))
            return false;
        StartIdle(tick);
        return true;
    }

    template <class TRoam>
    void ApplyWalkingRoam(std::int64_t tick)
    {
        if (HasLasted<IdleCreatureAction>(_idleTick, tick)) {
            Start<TRoam>(tick);
            RerollIdle();
        }
    }

    // Roams and idles by turns, and roams again after a chase.
    template <class TRoam, class TChase>
    void ApplyRoamWithChase(std::int64_t tick)
    {
        if (!_creature.ActiveAction()) {
            Start<TRoam>(tick);
        } else if (Active<TChase>() && !Reports<TChase>(TickResult::Yield)) {
            Start<TRoam>(tick);
            LostTarget();
        } else if (HasLasted<IdleCreatureAction>(_idleTick, tick)) {
            Start<TRoam>(tick);
            RerollRoam();
        } else if (HasLasted<TRoam>(_roamTick, tick)) {
            StartIdle(tick);
        }
    }

    // Takes up the chase of a living target, unless a hazard comes first or the last chase failed a short while ago.
    template <class TChase>
    void ApplyChase()
    {
        if (!HasLivingTarget() || Active<TChase>() || Active<GoFromHazardAction>())
            return;
        if (_chaseCooldown > 0)
            --_chaseCooldown;
        else
            StartChase<TChase>(*Target());
    }

    // After a failed chase the creature roams for a while; after one that broke off it idles and forgets the target.
    template <class TRoam, class TChase>
    void ApplyEndOfChase(std::int64_t tick)
    {
        if (ChaseHasFailed<TChase>()) {
            PutOffChasing();
            Start<TRoam>(tick);
            RerollIdle();
        } else if (Reports<TChase>(TickResult::Break)) {
            StartIdle(tick);
            LostTarget();
        }
    }

    bool HasLivingTarget() const;
    void PutOffChasing() { _chaseCooldown = ChaseCooldown; }

    void ApplyGoFromLava(std::int64_t tick);
    void ApplyGoFromWater(std::int64_t tick);

private:
    static constexpr int ChaseCooldown = 200; // ticks of wanting to chase

    void PlayChase(ChaseAction& chase, ILivingCreature& target);
    void GoFromHazard(std::int64_t tick);

    LivingCreature& _creature;
    MovementUpdateData _movementData;
    Engine::Handle<ILivingCreature> _target;
    int _idleTick;
    int _roamTick;
    int _chaseCooldown = 0;
};

} // namespace Quorvale
