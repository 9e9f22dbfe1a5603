// The frame step, walking and gravity. Ledges, flight and pushes are in MovementLeaps.cpp, ropes in RopeClimbing.cpp.
#include "entities/movement/MovementController.h"

#include "catalogue/TileSettings.h"
#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/base/Time.h"
#include "entities/ILivingCreature.h"
#include "entities/movement/BoundsController.h"
#include "entities/movement/SurroundingController.h"
#include "world/IWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace Quorvale {

namespace {

constexpr float JumpOffset_Y = 0.3f; // added to every jump, so that it clears the height it aims for
constexpr float GlidingGravity = 12;
constexpr float CobwebSpeedFactor = 0.099999994f;
constexpr float CobwebJumpGravity = 7.9999995f;
constexpr float CobwebRiseSpeed = 0.2f;
constexpr float MaxStepLength = 0.5f; // any longer, and a box could get past a tile's face
constexpr float MaxLift = 1.1f;       // the most that the ground may push a box up

int StepsForFrameRate(float framesPerSecond)
{
    // At 20 frames per second a frame is done in three steps, at 60 in one.
    return framesPerSecond < 12 ? 4 : framesPerSecond < 25 ? 3 : framesPerSecond < 50 ? 2 : 1;
}

} // namespace

MovementController::MovementController(IMainInstance& mainInstance, IEntity& entity, IMovementOwner& owner,
                                       SurroundingController& surroundings, BoundsController& bounds,
                                       const MovementBaseData& baseData)
    : _mainInstance(mainInstance),
      _entity(entity),
      _owner(owner),
      _livingCreature(dynamic_cast<ILivingCreature*>(&entity)),
      _surroundings(surroundings),
      _bounds(bounds),
      _baseData(baseData)
{
}

void MovementController::Reset()
{
    // No FallingStateChanged is raised, and the vertical speed is left as it is.
    ForgetFall();
    _isGrounded = true;
}

void MovementController::Clear()
{
    // Listeners hear nothing of this, and whether the movement is enabled does not change.
    ForgetFall();
    _isGrounded = _isMoving = _isCollided = false;
    _ySpeed = 0;
    _jumpCount = 0;
    _rope = {};
}

void MovementController::Move(MovementUpdateData data)
{
    const float frameTime = Engine::Time::Delta();
    // This also protects the division by frameTime below. The owner gets no call for such a frame.
    if (!_enabled || frameTime <= 0)
        return;

    if (_entity.GetMovementBaseData().canMoveOnRope)
        GrabOrReleaseRope(data.verticalInput);
    // Without analogue control the input is reduced to its sign: 0.3 becomes 1 and -0.3 becomes
    // -1.
    if (!data.isControlledVerticalInput)
        data.verticalInput = static_cast<float>((data.verticalInput > 0) - (data.verticalInput < 0));

    // The whole frame is tried in one step; when that turns out too long, it is done again in shorter ones.
    const Vector2 start = data.position;
    // The trial step changes both values. Unless they were put back, gravity would count twice and
    // a double jump would already be spent when the frame is redone.
    const float ySpeed = _ySpeed;
    const int jumpCount = _jumpCount;
    Step step = MoveNormalized(data, frameTime, data.verticalInput);

    const float distance = glm::distance(start, step.position);
    const int minSteps = StepsForFrameRate(1 / frameTime);
    // On a rope the trial stands, however long it was.
    if ((minSteps > 1 || distance >= MaxStepLength) && !_rope.isOn) {
        _ySpeed = ySpeed;
        _jumpCount = jumpCount;
        // The trial has carried a flier or a fish along, and its picture of the tiles with it.
        if (_entity.GetMovementBaseData().isFlying || _entity.GetMovementBaseData().isSwimming)
            PlaceAt(start);
        // A distance of 1.2 at 60 frames per second gives 3 steps. A distance of 0.3 at 20 gives 3
        // as well, this time from the frame rate. The count is at least 1, so the timestep can be
        // divided by it.
        const int count = std::max(static_cast<int>(std::ceil(distance / MaxStepLength)), minSteps);
        step = MoveInSubSteps(data, count, frameTime);
    } else {
        _isCollided = step.collided;
    }

    _isMoving = step.position != start;
    Finish(step);

    // Runs after the outcome has been announced. A fall that began in row 40 and has reached row
    // 37 measures 3; CheckFalling reports the value stored by then when the fall ends.
    if (!_isFalling)
        _fallingDistance = 0;
    else if (_startFallRow)
        _fallingDistance = static_cast<float>(*_startFallRow - _entity.CurrentPosWorld().y);
}

void MovementController::Finish(const Step& step)
{
    // The entity may have been disposed during the steps, in which case neither the owner nor the
    // listeners are told.
    if (_entity.Disposed()) {
        Clear();
        return;
    }
    _owner.OnPositionChanged(step.position, step.collided, step.collisionCell);
    PositionChanged.Raise(step.position, step.collided, step.collisionCell);
}

// Stops at a new collision, so that the owner hears of it.
MovementController::Step MovementController::MoveInSubSteps(MovementUpdateData& data, int count, float frameTime)
{
    // Starting from the current position gives a valid answer even if the loop does not run.
    Step step{.position = data.position};
    for (int i = 0; i < count && !_entity.Disposed(); ++i) {
        // Only the first step gets the vertical input, so one press cannot trigger the double jump
        // again in a later step. Walking still reads the input in data.
        step = MoveNormalized(data, frameTime / static_cast<float>(count), i == 0 ? data.verticalInput : 0);
        // The comparison is with the previous step, or the previous frame for the first one.
        // Contact that merely goes on does not cut the frame short; new contact drops the rest of
        // it.
        const bool wasCollided = std::exchange(_isCollided, step.collided);
        if (step.collided && !wasCollided)
            break;
        // The picture of the surrounding tiles is refreshed only on entering another cell, which
        // saves work in the steps within one.
        if (Helper::ToV2i(data.position) != Helper::ToV2i(step.position))
            PlaceAt(step.position);
        data.position = step.position;
    }
    return step;
}

// verticalInput only triggers the double jump; all else reads the input in `data`.
MovementController::Step MovementController::MoveNormalized(MovementUpdateData& data, float timestep,
                                                            float verticalInput)
{
    // The order of the tests decides when several modes apply: flying comes before swimming,
    // swimming before the rope, and walking is what remains.
    const MovementBaseData& mode = _entity.GetMovementBaseData();
    if (mode.isFlying)
        return Fly(data, timestep);

    GravityStep gravity{.timestep = timestep, .modifiers = {.isJump = verticalInput > 0}};
    if (_livingCreature) {
        gravity.modifiers.isUmbrella = _livingCreature->GetEffectManager().IsUmbrella();
        gravity.modifiers.isDoubleJump = _livingCreature->GetEffectManager().IsDoubleJump();
    }

    if (mode.isSwimming)
        return Swim(data, gravity);
    if (_rope.isOn)
        return MoveOnRope(data.position, GetDesiredRopeMove(data, timestep));
    return Walk(data, gravity);
}

MovementController::Step MovementController::Fly(const MovementUpdateData& data, float timestep)
{
    const Vector2 velocity(data.horizontalInput * (_baseData.horizontalFlySpeed + MoveSpeedBonus()),
                           data.verticalInput * _baseData.verticalFlySpeed);
    // Done in every flying step, so that a flier that later drops is measured from where its fall
    // begins.
    ForgetFall();
    return FlyBy(velocity * timestep, data.position, _entity.GetMovementBaseData().ignoreCollision);
}

MovementController::Step MovementController::Swim(const MovementUpdateData& data, const GravityStep& gravity)
{
    if (_surroundings.IsUnderWater()) {
        const Vector2 velocity =
            Vector2(data.horizontalInput, data.verticalInput) * (_baseData.walkSpeed + MoveSpeedBonus());
        ForgetFall();
        // The first flag asks for the water check, under which cells without water stop the box
        // and keep the swimmer in.
        return StepOf(NormalizedMove(velocity * gravity.timestep, data.position, true, true));
    }

    // Out of the water the input is ignored: the body rests on the ground or falls.
    Vector2 desired = _isGrounded ? Vector2(0) : ApplyGravity(Vector2(0), false, gravity);
    return {.position = DoVerticalCorrection(data.position, data.position + desired, desired)};
}

MovementController::Step MovementController::Walk(MovementUpdateData& data, const GravityStep& gravity)
{
    // Must be read before DoVerticalCorrection, which updates the ground state.
    const bool wasGrounded = _isGrounded;
    Vector2 velocity = DesiredWalkVelocity(data, JumpHeight());
    // Comes before gravity, which needs the new ground state and a velocity whose vertical part a
    // floor or ceiling may have set to zero.
    const Vector2 position = DoVerticalCorrection(data.position, data.position, velocity);
    const Vector2 displacement = ApplyGravity(velocity, _isGrounded, gravity);

    const MovementBaseData& mode = _entity.GetMovementBaseData();
    const bool autojump = mode.canAutoJump || (_surroundings.IsSwim() && mode.canJumpFromLiquid);
    Step step = Run(data, position, displacement, autojump, gravity);
    // Landing counts as a collision, which also ends a run of sub-steps at that point.
    step.collided |= _isGrounded && !wasGrounded;
    return step;
}

Vector2 MovementController::DesiredWalkVelocity(const MovementUpdateData& data, float jumpHeight) const
{
    const Vector2 input(data.horizontalInput, data.verticalInput);
    const float speed = _baseData.walkSpeed + MoveSpeedBonus();
    if (_surroundings.IsSwim())
        return input * speed;
    if (_surroundings.IsInCobweb()) {
        // Off the ground the height is 0, but JumpOffset_Y still gives a small upward wish, which
        // lets the body go on rising slowly.
        return input *
               Vector2(speed * CobwebSpeedFactor, JumpSpeed(_isGrounded ? _baseData.jumpHeight : 0, CobwebJumpGravity));
    }
    // Downward input gives a negative value here, which DoVerticalCorrection reads as the wish to
    // drop through a platform.
    return input * Vector2(speed, JumpSpeed(jumpHeight));
}

// Answers the step's displacement. The vertical part of the velocity is a wish to jump or swim, not a speed.
Vector2 MovementController::ApplyGravity(Vector2 velocity, bool grounded, const GravityStep& gravity)
{
    // On the ground the wish becomes the speed itself, which is how a jump starts.
    if (grounded)
        _ySpeed = velocity.y;
    else
        AccelerateInAir(velocity, gravity);
    CheckFalling();

    const Vector2 displacement = Vector2(velocity.x, _ySpeed) * gravity.timestep;
    const float length = glm::length(displacement);
    // A displacement of 0.8 is scaled by 0.625 to 0.5, keeping its direction; _ySpeed is not
    // reduced. The length test also rules out a division by zero.
    return gravity.clamp && length > MaxStepLength ? displacement * (MaxStepLength / length) : displacement;
}

void MovementController::AccelerateInAir(Vector2 velocity, const GravityStep& gravity)
{
    // The umbrella slows a fall, not a rise: in 1/60 s the speed drops by 0.2 instead of about
    // 0.67.
    const float pull = gravity.modifiers.isUmbrella && _ySpeed <= 0 ? GlidingGravity : Gravity;
    const bool inLiquid = _surroundings.IsSwim();
    const bool inCobweb = _surroundings.IsInCobweb();

    if (inCobweb)
        _ySpeed = std::min(_ySpeed, CobwebRiseSpeed);
    if (inLiquid && velocity.y > 0)
        _ySpeed = velocity.y;
    // Allowed once until the next landing, which resets the count. A wish of 12 gives a second
    // jump of 8, from which this step's gravity is then taken.
    if (gravity.modifiers.isJump && gravity.modifiers.isDoubleJump && _jumpCount == 0) {
        _ySpeed = velocity.y / 1.5f;
        _jumpCount = 1;
    }

    // A swimming kind falls under full gravity, and this branch sets no limit to the speed.
    if (_baseData.isSwimming || !(inLiquid || inCobweb)) {
        _ySpeed -= pull * gravity.timestep;
    } else if (velocity.y <= 0) {
        const float sinkingSpeed = inLiquid ? _baseData.sinkingWaterSpeed : 0.01f * pull;
        const float deceleration = inLiquid ? pull * sinkingSpeed : sinkingSpeed;
        // The sinking speed is a floor that applies at once: with a pull of 40 in a cobweb it is
        // 0.4, so a body entering at -10 continues at -0.4. While the wish points upwards, this
        // branch is skipped and nothing pulls.
        _ySpeed = std::max(_ySpeed - deceleration * gravity.timestep, -sinkingSpeed);
    }
}

// A step moves the box up or down unchecked; the next one begins here, by taking it out of the ceiling or the floor.
Vector2 MovementController::DoVerticalCorrection(Vector2 headPosition, Vector2 footPosition, Vector2& velocity)
{
    const bool wasRising = _ySpeed > 0;
    // The downward wish must outweigh the sideways one, so slight downward input while walking
    // does not drop the body off a platform.
    const bool dropsThrough = velocity.y < 0 && std::abs(velocity.y) > std::abs(velocity.x);

    BoundsCorrection head, feet;
    if (wasRising || headPosition != footPosition) {
        head = Correct(headPosition, headPosition, AABBCheckType::TopOnly);
        if (wasRising && head.IsCollided()) {
            // The feet are moved along with the head unless that point lies in a collider.
            if (!IsColliderAt(head.correctedPosition))
                footPosition = head.correctedPosition;
            if (velocity.y >= 0)
                velocity.y = _ySpeed = 0;
        }
        feet = Correct(footPosition, footPosition, AABBCheckType::BottomOnlyGroundState,
                       {.isCheckPlatform = !dropsThrough && _ySpeed <= 0});
    } else {
        // What the head meets cannot move the feet here, so both are tested in one pass over the blocks.
        std::tie(head, feet) =
            _bounds.GetVerticalCorrections(footPosition, _entity.TrRotation(), !dropsThrough && _ySpeed <= 0);
    }
    // Must precede the choice below, as landing sets velocity.y to zero and so selects the feet.
    UpdateGroundState(feet.IsCollidedPlatform(), velocity);
    // This happens when a ceiling has just ended the rise, which lets platforms be tested: the
    // body counts as grounded but is not moved onto the platform.
    if (wasRising && feet.collided == CollisionType::Platform)
        feet.collided = CollisionType::False;

    // A wish to rise follows the head's result, anything else the feet's. A lift of MaxLift or
    // more is not applied; one of 0.2 out of the floor is, if the body is grounded and the new
    // point is free.
    const BoundsCorrection& chosen = velocity.y > 0 ? head : feet;
    Vector2 position = footPosition;
    if (chosen.collided == CollisionType::Platform)
        position = chosen.correctedPositionPlatform;
    else if (chosen.correctedPosition.y - head.correctedPosition.y > MaxLift)
        return footPosition;
    else if (_isGrounded && chosen.correctedPosition.y - footPosition.y < MaxLift &&
             !IsColliderAt(chosen.correctedPosition))
        position = chosen.correctedPosition;
    // Refreshes the surroundings, which the test for stuck feet then reads.
    PlaceAt(position);

    if (_surroundings.FeetAreStuck())
        position.y = footPosition.y + _bounds.CollisionDistance();
    position.y = std::max(position.y, 0.0f);
    return position;
}

void MovementController::UpdateGroundState(bool grounded, Vector2& velocity)
{
    // The new state is stored before the event goes out, so listeners already see it.
    if (std::exchange(_isGrounded, grounded) != grounded) {
        GroundStateChanged.Raise(grounded);
        if (grounded)
            _jumpCount = 0;
    }
    // A wish to jump survives the landing; a fall does not.
    if (grounded && velocity.y <= 0) {
        velocity.y = _ySpeed = 0;
        _jumpCount = 0;
    }
}

// A liquid or a web breaks a fall: it goes on, but is no longer measured.
void MovementController::CheckFalling()
{
    // The fall stays marked as going on, but without a start row, so it is not measured again
    // after leaving the liquid.
    if (_surroundings.IsSwim() || _surroundings.IsInCobweb()) {
        _startFallRow.reset();
        _fallingDistance = 0;
    } else if (_isFalling && _ySpeed >= 0) {
        // Copied first, because ForgetFall sets it to zero before the event is raised.
        const float distance = _fallingDistance;
        ForgetFall();
        FallingStateChanged.Raise(false, distance);
    } else if (!_isFalling && _ySpeed < 0) {
        _isFalling = true;
        _startFallRow = _entity.CurrentPosWorld().y;
        FallingStateChanged.Raise(true, 0);
    }
}

void MovementController::ForgetFall()
{
    _isFalling = false;
    _startFallRow.reset();
    _fallingDistance = 0;
}

BoundsCorrection MovementController::Correct(Vector2 from, Vector2 to, AABBCheckType checkType,
                                             BoundsRestrictions restrictions) const
{
    return _bounds.GetBoundsCorrection({from, to}, checkType, _entity.TrRotation(), restrictions);
}

void MovementController::PlaceAt(Vector2 position)
{
    if (_entity.Disposed())
        return;
    // Position and surroundings change together; later checks would otherwise test the box against
    // the blocks of its old place.
    _entity.SetTrPosition(position);
    _surroundings.UpdateBlocks(position, false, false);
}

// The upper half of a half brick's cell is free.
bool MovementController::IsColliderAt(Vector2 position) const
{
    const Vector2i cell = Helper::ToV2i(position);
    // In row 5, a half brick leaves y = 5.2 free and blocks y = 5.
    const TileData tile = _mainInstance.GetWorld().GetTileData(cell);
    return tile.GetTileSettings().IsCollider() &&
           (tile.brickStyle == BrickStyle::Full || position.y <= static_cast<float>(cell.y));
}

float MovementController::MoveSpeedBonus() const
{
    return _livingCreature ? _livingCreature->GetEffectManager().MoveSpeedBonus() : 0;
}

float MovementController::JumpHeight() const
{
    // The effect is a fraction on top: a base height of 2 with 0.5 gives 3. A body that is no
    // living creature gets the plain height.
    return _baseData.jumpHeight * (1 + (_livingCreature ? _livingCreature->GetEffectManager().JumpHeight() : 0));
}

float MovementController::JumpSpeed(float height, float gravity)
{
    // The launch speed that gravity uses up over the height, from v² = 2gh: a height of 1.7 under
    // a gravity of 40 gives the root of 160, about 12.6.
    return std::sqrt((height + JumpOffset_Y) * 2 * gravity);
}

MovementController::Step MovementController::StepOf(const BoundsCorrection& correction)
{
    // Standing on a platform is not reported as a collision here, as IsCollided is true for solid
    // hits alone.
    return {correction.correctedPosition, correction.IsCollided(), correction.collisionPosition};
}

} // namespace Quorvale
