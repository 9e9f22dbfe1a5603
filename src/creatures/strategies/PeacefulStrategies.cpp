/*
 * Picks actions for creatures that do not hunt: walkers and swimmers idle and roam by turns, while
 * fliers keep roaming. Walkers also react between ticks, since a blow they survive can start a
 * panic straight from the damage event. Later ApplyStrategy calls then watch for the end of that
 * panic.
 */
#include "creatures/strategies/PeacefulStrategies.h"

#include "creatures/Senses.h"
#include "creatures/actions/FishActions.h"
#include "creatures/actions/RoamFlyingCreatureAction.h"

namespace Quorvale {

PeacefulWalkingStrategy::PeacefulWalkingStrategy(LivingCreature& creature) : CreatureActionStrategyBase(creature)
{
    creature.StatsController().DamageReceived.Subscribe(*this,
                                                        [this](ILivingCreature* attacker, DamageType, bool died) {
                                                            if (!died)
                                                                Panic(attacker);
                                                        });
}

void PeacefulWalkingStrategy::ApplyStrategy(std::int64_t tick)
{
    ApplyIdle<RoamCreatureAction>(tick);
    ApplyWalkingRoam<RoamCreatureAction>(tick);
    // The liquid checks come last, so that a flight replaces an idle or a roam just started.
    ApplyGoFromLava(tick);
    ApplyGoFromWater(tick);
}

void PeacefulWalkingStrategy::Panic(const ILivingCreature* attacker)
{
    // A blow does not break off a flight from a hazard, but during a panic it starts a fresh one.
    if (!Creature().Behaviour().canPanic || Active<GoFromHazardAction>())
        return;
    const std::int64_t tick = CurrentTick(Creature().GetMainInstance());
    Activate<PanicCreatureAction>().PlayOnCreature(Creature(), attacker, tick, MovementData());
}

void PeacefulFlyingStrategy::ApplyStrategy(std::int64_t tick)
{
    // A roam has no time limit here and goes on until something replaces it.
    if (!Creature().ActiveAction() || PanicIsOver(tick) || Reports<GoFromHazardAction>(TickResult::Break))
        Start<RoamFlyingCreatureAction>(tick);
    ApplyGoFromLava(tick);
    ApplyGoFromWater(tick);
}

void PeacefulSwimmingStrategy::ApplyStrategy(std::int64_t tick)
{
    ApplyIdle<RoamFishCreatureAction>(tick);
    ApplyWalkingRoam<RoamFishCreatureAction>(tick);
}

} // namespace Quorvale
