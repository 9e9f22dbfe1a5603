/*
 * Supplies the steps that concrete strategies call in their own order each tick: finding and
 * dropping a target, rerolling idle and roam durations, and fleeing from liquids. An action that a
 * step starts replaces the active one, so a later step can override an earlier one. The target is
 * shared between the steps: SearchTarget sets it, LostTarget clears it, and listeners hear of both
 * through TargetChanged.
 */
#include "creatures/strategies/CreatureActionStrategyBase.h"

#include "creatures/Senses.h"
#include "creatures/kinds/HostileEntity.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

int Middle(Vector2i range)
{
    return (range.x + range.y) / 2;
}

int RandomWithin(Vector2i range)
{
    return RandomManager::Next(range.x, range.y);
}

} // namespace

CreatureActionStrategyBase::CreatureActionStrategyBase(LivingCreature& creature)
    : _creature(creature),
      _idleTick(Middle(creature.Behaviour().idleTickDurationRange)),
      _roamTick(Middle(creature.Behaviour().roamTickDurationRange))
{
}

ILivingCreature* CreatureActionStrategyBase::SearchTarget()
{
    // Positive beyond the chase distance, negative within it. At exactly zero a target already
    // held is kept, but a new one is not taken.
    const auto excess = [this](const ILivingCreature& target) {
        return glm::distance(Center(_creature), Center(target)) -
               _creature.GetAttackSettings().GetChaseDistance(&target);
    };
    if (const ILivingCreature* target = Target()) {
        if (!IsAlive(target) || excess(*target) > 0)
            LostTarget();
        // Read again because an override of LostTarget may have kept the target. If it is gone,
        // the search for another player waits for the next call.
        return Target();
    }
    for (ILivingCreature* player : _creature.GetMainInstance().GetWorld().GetNearbyPlayers(_creature.OccupiedChunk())) {
        if (IsAlive(player) && excess(*player) < 0) {
            _target = player;
            TargetChanged.Raise(player, true);
            break;
        }
    }
    return Target();
}

void CreatureActionStrategyBase::LostTarget()
{
    // Raised before the reset, so that listeners still receive the target being lost.
    TargetChanged.Raise(Target(), false);
    _target.Reset();
}

bool CreatureActionStrategyBase::HasLivingTarget() const
{
    return IsAlive(Target());
}

void CreatureActionStrategyBase::RerollIdle()
{
    _idleTick = RandomWithin(_creature.Behaviour().idleTickDurationRange);
}

void CreatureActionStrategyBase::RerollRoam()
{
    _roamTick = RandomWithin(_creature.Behaviour().roamTickDurationRange);
}

void CreatureActionStrategyBase::StartIdle(std::int64_t tick)
{
    Start<IdleCreatureAction>(tick);
    RerollRoam();
}

bool CreatureActionStrategyBase::PanicIsOver(std::int64_t tick) const
{
    return HasLasted<PanicCreatureAction>(_creature.Behaviour().panicTickDuration, tick);
}

void CreatureActionStrategyBase::PlayChase(ChaseAction& chase, ILivingCreature& target)
{
    // The cast throws std::bad_cast unless the creature is a HostileEntity.
    chase.PlayOnCreature(dynamic_cast<HostileEntity&>(_creature), target, CurrentTick(_creature.GetMainInstance()),
                         _movementData);
}

void CreatureActionStrategyBase::ApplyGoFromLava(std::int64_t tick)
{
    if (Surroundings(_creature).IsInLava() && !_creature.GetMovementBaseData().lavaImmunity)
        GoFromHazard(tick);
}

void CreatureActionStrategyBase::ApplyGoFromWater(std::int64_t tick)
{
    if (Surroundings(_creature).IsInWater() && !_creature.GetMovementBaseData().isSwimming)
        GoFromHazard(tick);
}

void CreatureActionStrategyBase::GoFromHazard(std::int64_t tick)
{
    // Without this check a creature still in the liquid would begin a new flight on every tick.
    if (Active<GoFromHazardAction>())
        return;
    Start<GoFromHazardAction>(tick);
    RerollIdle();
    RerollRoam();
}

} // namespace Quorvale
