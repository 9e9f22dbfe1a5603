/*
 * Moves slimes by hops, with a pause on the ground between them, both when roaming and when
 * chasing. A HopTimer is asked once a tick whether to leap, and the actions call Hop when they do;
 * between hops a grounded slime stands still and an airborne one keeps its direction. In liquid
 * the chase steers by turning towards and away from the target, and gives up after too many turns.
 */
#include "creatures/actions/SlimeActions.h"

#include "creatures/Senses.h"
#include "engine/base/Time.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"

namespace Quorvale {

namespace {

constexpr float RoamPause = 0.5f;
constexpr float ShortestChasePause = 0.1f;
constexpr float LongestChasePause = 0.4f;
constexpr int HitCooldown = 20; // ticks
constexpr int MostTurnsInLiquid = 3;

} // namespace

bool HopTimer::IsDue(bool grounded)
{
    // The pause runs down only on the ground. The actions call Hop again on ticks when a hop is
    // still due, so the pause is set anew until lift-off and in effect starts at landing.
    if (!grounded)
        _needJump = false;
    else if (_groundCooldown > 0)
        _groundCooldown -= Engine::Time::Delta();
    return _needJump || (grounded && _groundCooldown <= 0);
}

void HopTimer::Hop(float pause)
{
    _groundCooldown = pause;
    _needJump = true;
}

void RoamSlimeAction::OnStarted()
{
    RoamCreatureAction::OnStarted();
    Halt();
}

void RoamSlimeAction::Tick()
{
    const SurroundingController& around = Surroundings(Creature());
    const bool grounded = IsGrounded(Creature());
    if (_hops.IsDue(grounded)) {
        _hops.Hop(RoamPause);
        _direction = RandomSide();
        Steer({_direction, 1});
    } else if (grounded) {
        Halt();
    } else {
        const bool afloat = around.IsInWater() || (Creature().GetMovementBaseData().lavaImmunity && around.IsInLava());
        // The direction is 0 only until the first hop, so a slime that starts out in liquid picks
        // a side here.
        if (_direction == 0 && afloat)
            _direction = RandomSide();
        Steer({_direction, 0});
    }
    // Comes last so that it replaces the vertical input steered above.
    if (around.IsSwim())
        Movement().verticalInput = 1;
}

void ChaseSlimeAction::Chase(ILivingCreature& target)
{
    if (HasEscaped(target)) {
        Report(TickResult::Break);
        return;
    }
    const SurroundingController& around = Surroundings(Creature());
    const bool grounded = IsGrounded(Creature());
    const bool hopIsDue = _hops.IsDue(grounded);
    if (around.IsSwim()) {
        LiquidChase(target);
        if (_chaseAttemptsFailed > MostTurnsInLiquid) {
            Report(TickResult::CanNotReachTarget);
            return;
        }
    } else if (hopIsDue) {
        _hops.Hop(RandomManager::NextFloat(ShortestChasePause, LongestChasePause));
        _direction = SideOf(Creature(), target);
        Steer({_direction, 1});
    } else {
        Steer({grounded ? 0 : _direction, 0});
    }
    if (around.IsUnderWater() || (Creature().GetMovementBaseData().lavaImmunity && around.IsUnderLava()))
        Movement().verticalInput = 1;
    Report(TickResult::Yield);
}

// The slime drifts on as it was; the new direction counts from its next leap out of the liquid.
void ChaseSlimeAction::LiquidChase(const ILivingCreature& target)
{
    const float towards = -SideOf(target, Creature());
    // After a touch sets the cooldown to 20, the next 19 calls steer away and the twentieth turns
    // back. Each change of direction counts as a failed attempt, and the count is never reset
    // during the chase, so the fourth one ends it.
    const float direction = --_hitCooldown <= 0 ? towards : -towards;
    if (direction != _direction)
        ++_chaseAttemptsFailed;
    _direction = direction;
    if (Touching(Creature(), target))
        _hitCooldown = HitCooldown;
}

} // namespace Quorvale
