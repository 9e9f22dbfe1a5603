/*
 * Makes the decisions of each tick for flying, shooting, swimming and slime enemies. The target is
 * refreshed first, by a calm slime only during a chase, and then the shared base steps switch the
 * active action, their order deciding which one wins. Slimes also carry a temper, set from their
 * depth and the time of day, that decides whether they go for players unprovoked.
 */
#include "creatures/strategies/HostileStrategies.h"

#include "creatures/Senses.h"
#include "creatures/actions/FishActions.h"
#include "creatures/actions/FlyingChases.h"
#include "creatures/actions/RoamFlyingCreatureAction.h"
#include "creatures/actions/SlimeActions.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/light/DayNightTimeManager.h"

namespace Quorvale {

void HostileFlyingStrategy::ApplyStrategy(std::int64_t tick)
{
    using Chase = ChaseBirdQuorvaleCreatureAction;
    SearchTarget();
    ApplyGoFromWater(tick);
    ApplyGoFromLava(tick);
    // The failure must be read before ApplyRoamWithChase, which replaces the failed chase with a
    // roam. The count of 200 set here drops by one for each ApplyChase call that could otherwise
    // start a chase, so the 201st such call starts it.
    if (ChaseHasFailed<Chase>()) {
        PutOffChasing();
    } else if (Reports<GoFromHazardAction>(TickResult::Break)) {
        PutOffChasing();
        // ApplyRoamWithChase has no case for a finished flight, but it starts a roam when no
        // action is active.
        Creature().SetActiveAction(nullptr);
    }
    ApplyRoamWithChase<RoamFlyingCreatureAction, Chase>(tick);
    if (Target() && !Surroundings(*Target()).IsUnderWater())
        ApplyChase<Chase>();
}

void HostileFlyingShootingStrategy::ApplyStrategy(std::int64_t tick)
{
    SearchTarget();
    ApplyRoamWithChase<RoamFlyingCreatureAction, ChaseRangedFlyingCreatureAction>(tick);
    ApplyChase<ChaseRangedFlyingCreatureAction>();
}

void HostileSwimmingStrategy::ApplyStrategy(std::int64_t tick)
{
    SearchTarget();
    ApplyRoamWithChase<RoamFishCreatureAction, ChaseFishCreatureAction>(tick);
    if (Target() && Surroundings(*Target()).IsInWater() && Surroundings(Creature()).IsUnderWater())
        ApplyChase<ChaseFishCreatureAction>();
}

SlimeStrategy::SlimeStrategy(LivingCreature& creature) : CreatureActionStrategyBase(creature)
{
    const DayNightTimeManager& clock = creature.GetMainInstance().GetDayNightManager();
    clock.DayHasStarted.Subscribe(*this, [this] { SetBehaviour(); });
    clock.NightHasStarted.Subscribe(*this, [this] { SetBehaviour(); });
    creature.StatsController().DamageReceived.Subscribe(
        *this, [this](ILivingCreature* attacker, DamageType, bool died) {
            // The chase starts at once, whatever the temper. A calm slime then looks for its
            // target on the next tick, because a chase is active.
            if (!died && attacker && attacker->GetEntityId() == EntityId::Player && !Active<ChaseSlimeAction>())
                StartChase<ChaseSlimeAction>(*attacker);
        });
    SetBehaviour();
}

void SlimeStrategy::SetBehaviour()
{
    IMainInstance& main = Creature().GetMainInstance();
    const WorldLayer layer = LayerOfRow(Creature().CurrentPosWorld().y);
    const bool aboveGround = layer == WorldLayer::Space || layer == WorldLayer::Surface;
    _embracesAggression =
        !aboveGround || main.GetDayNightManager().IsNight() || main.GetWorld().GetWorldData().isTutorial;
    if (!_embracesAggression) {
        // Turning calm drops whatever the slime is doing, a chase included, and the next
        // ApplyStrategy picks a new action.
        Creature().SetActiveAction(nullptr);
        LostTarget();
    }
}

void SlimeStrategy::ApplyStrategy(std::int64_t tick)
{
    if (_embracesAggression || Active<ChaseSlimeAction>())
        SearchTarget();
    ApplyTemper(tick);
    ApplyRoamWithChase<RoamSlimeAction, ChaseSlimeAction>(tick);
    ApplyGoFromLava(tick);
}

void SlimeStrategy::ApplyTemper(std::int64_t tick)
{
    if (_embracesAggression && !Active<ChaseSlimeAction>()) {
        // Neither ApplyChase nor ApplyRoamWithChase ends a flight, so a finished one becomes an
        // idle first.
        if (Reports<GoFromHazardAction>(TickResult::Break))
            StartIdle(tick);
        ApplyChase<ChaseSlimeAction>();
    } else if (Surroundings(Creature()).IsSwim()) {
        // While swimming, only a roam or a chase that reports Yield may go on.
        if (!Reports<ChaseSlimeAction>(TickResult::Yield) && !Active<RoamSlimeAction>()) {
            PutOffChasing();
            Start<RoamSlimeAction>(tick);
        }
    } else if (!ApplyIdle<RoamSlimeAction>(tick)) {
        ApplyEndOfChase<RoamSlimeAction, ChaseSlimeAction>(tick);
    }
}

} // namespace Quorvale
