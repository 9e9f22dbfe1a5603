/*
 * Runs a creature on two clocks: a tick lets the strategy choose and then ticks the action, while
 * an update only moves the action on.
 */
#include "creatures/kinds/PeacefulEntity.h"

#include "creatures/Senses.h"
#include "creatures/actions/CreatureAction.h"

namespace Quorvale {

void PeacefulEntity::OnTicked(std::int64_t tick)
{
    LivingCreature::OnTicked(tick);
    if (!IsInPlay())
        return;
    _strategy->ApplyStrategy(tick);
    // Fetched after the strategy has run, since the strategy may have just replaced the action.
    if (CreatureAction* action = ActiveAction())
        action->Tick();
}

void PeacefulEntity::OnUpdated()
{
    LivingCreature::OnUpdated();
    if (CreatureAction* action = ActiveAction(); action && IsInPlay())
        action->Update();
}

bool PeacefulEntity::IsInPlay() const
{
    return !Disposed() && IsAlive(this);
}

void PeacefulEntity::SetActionStrategy(std::unique_ptr<ICreatureActionStrategy> strategy)
{
    SetActiveAction(nullptr);
    _strategy = std::move(strategy);
}

} // namespace Quorvale
