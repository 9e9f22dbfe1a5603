/*
 * Sends the movement record to the creature's controller and counts the ticks in which input
 * brings no change of cell. Steer, Reverse and Jump edit the record, and Update passes it on with
 * a fresh position. CheckStuck compares against the cell that OnStarted stored, so the start has
 * to come first.
 */
#include "creatures/actions/BaseMovingCreatureAction.h"

#include "core/Constants.h"
#include "creatures/Senses.h"
#include "creatures/effects/IEffectManager.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"

namespace Quorvale {

namespace {

constexpr int TicksBetweenStuckJumps = 15;

}

void BaseMovingCreatureAction::OnStarted()
{
    _previousPos = Creature().CurrentPosWorld();
    Movement().rotation = Creature().TrRotation();
}

void BaseMovingCreatureAction::Update()
{
    Movement().position = Creature().TrPosition();
    Creature().GetLivingCreatureController().Move(Movement());
}

void BaseMovingCreatureAction::Steer(Vector2 input)
{
    Movement().horizontalInput = input.x;
    Movement().verticalInput = input.y;
}

void BaseMovingCreatureAction::Reverse()
{
    Movement().horizontalInput = -Movement().horizontalInput;
}

void BaseMovingCreatureAction::Jump()
{
    const MovementBaseData& body = Creature().GetMovementBaseData();
    if (!IsRunning() || body.isFlying || body.jumpHeight == 0 || !IsGrounded(Creature()))
        return;
    Movement().verticalInput = 1;
    // The upward input lasts for this one call, so a later Update does not repeat it. The
    // qualified name keeps a subclass's Update from running here.
    BaseMovingCreatureAction::Update();
    Movement().verticalInput = 0;
}

bool BaseMovingCreatureAction::CanMove(MoveDirection direction) const
{
    const LivingCreature& creature = Creature();
    const SurroundingController& around = Surroundings(creature);
    // A jumpHeight of 3 with an effect of 0.2 gives a reach of 3.6 and a highest step of 3.
    const float reach = creature.GetMovementBaseData().jumpHeight * (1 + creature.GetEffectManager().JumpHeight());
    const float highestStep = std::trunc(reach);
    const float floor = direction == MoveDirection::Right ? around.CheckRightColumn(highestStep, false)
                                                          : around.CheckLeftColumn(highestStep, false);
    const float rise = floor - static_cast<float>(creature.CurrentPosWorld().y);
    // A step up needs CheckRoof to answer true; level ground and drops skip the test.
    if (rise > 0 && rise <= highestStep && !around.CheckRoof(static_cast<int>(floor)))
        return false;
    return rise <= reach && floor <= Constants::ChunkSizeY - creature.Settings().size.y;
}

void BaseMovingCreatureAction::CheckStuck()
{
    if (Movement().horizontalInput == 0 && Movement().verticalInput == 0)
        return;
    const Vector2i cell = Creature().CurrentPosWorld();
    // Walkers must change column, so that jumping on the spot does not pass for progress.
    if (Creature().GetMovementBaseData().isFlying ? cell != _previousPos : cell.x != _previousPos.x) {
        _stuckCounter = 0;
        _previousPos = cell;
        return;
    }
    ++_stuckCounter;
    // At the default duration of 40 this jumps at counts 15 and 30, and IsStuck turns true at 41.
    if (_stuckCounter % TicksBetweenStuckJumps == 0 && _stuckCounter < _stuckDuration)
        Jump();
}

void BaseMovingCreatureAction::TurnBackWhenStuck()
{
    CheckStuck();
    if (IsStuck()) {
        Reverse();
        // Without this, a creature still held in its cell would turn again on the next tick.
        ClearStuck();
    }
}

} // namespace Quorvale
