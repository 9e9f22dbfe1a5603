/*
 * Ties a hunter to one target and, tick by tick, passes that target to the subclass's Chase for as
 * long as its handle still resolves. The escape, range and shooting checks read the hunter's
 * attack settings and serve those Chase overrides.
 */
#include "creatures/actions/ChaseAction.h"

#include "creatures/Senses.h"
#include "creatures/kinds/HostileEntity.h"
#include "entities/EntityHelper.h"

namespace Quorvale {

void ChaseAction::PlayOnCreature(HostileEntity& creature, ILivingCreature& target, std::int64_t tick,
                                 MovementUpdateData& movement)
{
    // Both are set before the base call, because that call runs OnStarted, where an override may
    // already ask for Hunter or Target.
    _hunter = &creature;
    _target = &target;
    CreatureAction::PlayOnCreature(creature, tick, movement);
}

void ChaseAction::Tick()
{
    if (ILivingCreature* target = Target())
        Chase(*target);
    else
        Report(TickResult::Break);
}

bool ChaseAction::HasEscaped(const ILivingCreature& target) const
{
    return !IsAlive(&target) ||
           Helper::Distance(Creature(), target) >= Creature().GetAttackSettings().GetChaseDistance(&target);
}

bool ChaseAction::IsInAttackRange(const ILivingCreature& target) const
{
    return IsAlive(&target) &&
           Helper::Distance(Creature(), target) <= Creature().GetAttackSettings().effectiveAttackRange;
}

bool ChaseAction::TryShoot(ILivingCreature& target)
{
    if (!Creature().GetAttackSettings().ignoreLineOfSight && !Creature().CanSeeTarget(target))
        return false;
    Creature().Attack(target);
    ClearStuck();
    Halt();
    return true;
}

} // namespace Quorvale
