/*
 * Starts and steers the plain movements: standing idle, roaming, fleeing an enemy, leaving a
 * player and getting out of liquid. Most of the work is choosing a direction at the start, written
 * to the movement record after the base class has set that up. Leaving a player also starts a
 * routine that removes the creature later, and leaving a hazard counts ticks until it is clear.
 */
#include "creatures/actions/WalkingActions.h"

#include "creatures/Senses.h"
#include "creatures/kinds/HostileEntity.h"
#include "entities/MovementUpdateData.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr float SecondsToVanish = 5;
constexpr int TicksClearOfHazard = 30;

} // namespace

void IdleCreatureAction::OnStarted()
{
    BaseMovingCreatureAction::OnStarted();
    Halt();
    Creature().SetTrRotation(0);
}

void RoamCreatureAction::OnStarted()
{
    BaseMovingCreatureAction::OnStarted();
    Halt();
    if (IsGrounded(Creature())) {
        ChooseDirection();
        return;
    }
    MovementController& controller = Creature().GetLivingCreatureController().GetMovementController();
    // In the air the choice of side waits for the first landing. This subscription is not tied to
    // the action as its owner, so the member holds it and Exit drops it.
    _onLanded = controller.FallingStateChanged.Subscribe([this](bool isFalling, float) {
        if (isFalling)
            return;
        ChooseDirection();
        _onLanded = {};
    });
}

void RoamCreatureAction::Exit()
{
    _onLanded = {};
    BaseMovingCreatureAction::Exit();
}

void RoamCreatureAction::ChooseDirection()
{
    const bool right = CanMove(MoveDirection::Right);
    const bool left = CanMove(MoveDirection::Left);
    // With both sides open or both blocked the side is random; otherwise it is the open one.
    Movement().horizontalInput = right == left ? RandomSide() : right ? 1.0f : -1.0f;
}

void PanicCreatureAction::PlayOnCreature(LivingCreature& creature, const ILivingCreature* enemy, std::int64_t tick,
                                         MovementUpdateData& movement)
{
    CreatureAction::PlayOnCreature(creature, tick, movement);
    Steer({enemy ? SideOf(*enemy, creature) : RandomSide(), 0});
}

void GoFromPlayerAction::OnStarted()
{
    BaseMovingCreatureAction::OnStarted();
    StartRoutine(*this, VanishLater());

    const LivingCreature& creature = Creature();
    if (creature.GetMovementBaseData().isFlying)
        Movement().verticalInput = RandomManager::NextFloat();
    const auto players = creature.GetMainInstance().GetWorld().GetNearbyPlayers(creature.OccupiedChunk());
    if (players.empty())
        Movement().horizontalInput = RandomManager::NextFloat();
    else
        Movement().horizontalInput = creature.CurrentPosWorld().x > players.front()->CurrentPosWorld().x ? 1 : -1;
}

Engine::Routine GoFromPlayerAction::VanishLater()
{
    co_await Engine::Seconds{SecondsToVanish};
    CheckStuck();
    // Once Exit has cleared the running flag, the creature must be neither removed nor made idle
    // from here.
    if (!IsRunning())
        co_return;
    // The cast throws std::bad_cast for any other kind of creature, so this action is for
    // HostileEntity only.
    auto& creature = dynamic_cast<HostileEntity&>(Creature());
    // A stuck creature stays in the world, and goes idle if it is hostile.
    if (!IsStuck())
        creature.Vanish();
    else if (creature.Behavior() == EntityBehavior::Hostile)
        creature.MakeIdle(false);
}

void GoFromHazardAction::OnStarted()
{
    BaseMovingCreatureAction::OnStarted();
    // A descending flyer climbs at the rate at which it was sinking and keeps its side; the others
    // turn round.
    if (Creature().GetMovementBaseData().isFlying && Movement().verticalInput < 0)
        Movement().verticalInput = -Movement().verticalInput;
    else
        Reverse();
}

void GoFromHazardAction::Tick()
{
    TurnBackWhenStuck();
    const SurroundingController& around = Surroundings(Creature());
    // One tick in lava or water starts the count again, so the 30 clear ticks must be consecutive.
    _outFromHazardTick = around.IsInLava() || around.IsInWater() ? 0 : _outFromHazardTick + 1;
    Report(_outFromHazardTick >= TicksClearOfHazard ? TickResult::Break : TickResult::Yield);
}

} // namespace Quorvale
