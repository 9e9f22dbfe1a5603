// The part of MovementController that climbs ledges, flies, and moves pushed bodies.
#include "core/Constants.h"
#include "engine/base/Time.h"
#include "entities/IEntity.h"
#include "entities/movement/BoundsController.h"
#include "entities/movement/MovementController.h"
#include "entities/movement/SurroundingController.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {

namespace {

constexpr float JumpOffset_X = 0.1f; // carries a swimmer over the edge of the bank
constexpr float MaxBankHeight = 2;
constexpr float PassThroughStep = 0.15f;

float LongerAxis(Vector2 move)
{
    return std::max(std::abs(move.x), std::abs(move.y));
}

} // namespace

// Flight goes straight to FlyBy. Any other body is first corrected vertically, then has gravity
// applied and is moved by Run. Either way one Step reaches Finish.
void MovementController::Move(Vector2 position, Vector2 velocity, PushOptions options)
{
    const float frameTime = Engine::Time::Delta();
    // One sum tests both components: an infinity or NaN in either leaves it non-finite, even where
    // opposite infinities meet. Nothing has been changed yet when the call is dropped.
    if (frameTime <= 0 || !std::isfinite(velocity.x + velocity.y))
        return;

    if (options.isFlying || options.isIgnoreCollision) {
        Finish(FlyBy(velocity * frameTime, position, options.isIgnoreCollision));
        return;
    }

    MovementUpdateData data{.position = position};
    // Read before DoVerticalCorrection, as a landing is told by _isGrounded having turned true
    // across that call.
    const bool wasGrounded = _isGrounded;
    position = DoVerticalCorrection(position, position, velocity);
    const bool landed = _isGrounded && !wasGrounded;
    if (landed)
        velocity = Vector2(0);

    const GravityStep gravity{.timestep = frameTime, .clamp = true, .modifiers = {.isUmbrella = options.isUmbrella}};
    Step step = Run(data, position, ApplyGravity(velocity, _isGrounded, gravity), options.autojump, gravity);
    // The landing was met before Run, whose Step knows nothing of it, so it is added here as a
    // collision.
    step.collided |= landed;
    Finish(step);
}

// Makes the displacement as far as the walls allow, and tries to get on top of one that is in the way.
MovementController::Step MovementController::Run(MovementUpdateData& data, Vector2 position, Vector2 displacement,
                                                 bool autojump, const GravityStep& gravity)
{
    const BoundsCorrection sideways = Correct(position, position + displacement, AABBCheckType::SidesOnly);
    const std::optional<float> height = autojump ? AutoJumpTarget(position, displacement.x, sideways) : std::nullopt;
    if (!height)
        return StepOf(sideways);

    if (_surroundings.IsSwim() && *height - position.y <= MaxBankHeight && _baseData.canJumpFromLiquid) {
        const Vector2 bank(position.x + displacement.x, *height);
        Step step = StepOf(sideways);
        // Leaving liquid goes straight to the ledge's height with a BottomOnly test, while the
        // collision data stay those of the sideways test.
        step.position = Correct(position, bank, AABBCheckType::BottomOnly).correctedPosition;
        step.position.x += std::copysign(JumpOffset_X, displacement.x);
        return step;
    }
    if (_isGrounded && _baseData.canAutoJump)
        return StepOf(JumpOntoLedge(data, position, *height - position.y, gravity));
    return StepOf(sideways);
}

// The height to rise to, when the wall that was run into can be climbed.
std::optional<float> MovementController::AutoJumpTarget(Vector2 position, float direction,
                                                        const BoundsCorrection& sideways) const
{
    if (!(_baseData.canAutoJump || _baseData.canJumpFromLiquid) || !sideways.IsCollided() ||
        !(_isGrounded || _surroundings.IsSwim()))
        return std::nullopt;

    const float wholeTiles = std::trunc(JumpHeight());
    const float row = direction > 0 ? _surroundings.CheckRightColumn(wholeTiles, false)
                                    : _surroundings.CheckLeftColumn(wholeTiles, false);
    // Cells are centred on whole coordinates, so the floor of row 11 lies at 10.5. Casting 10.5 to
    // int and adding 1 leads back to row 11 for CheckRoof.
    const float ledge = row - 0.5f;
    if (ledge <= position.y || ledge - position.y > wholeTiles || !_surroundings.CheckRoof(static_cast<int>(ledge) + 1))
        return std::nullopt;

    // A ledge of exactly the jump height must not be lost to rounding.
    constexpr float Tolerance = 0.001f;
    const float height = ledge + _baseData.collisionDistance * 0.5f;
    if (height - position.y > JumpHeight() + Tolerance || height > Constants::ChunkSizeY - _entity.GetBounds().size.y)
        return std::nullopt;
    // A swimmer corrected to height 10 is refused when collisionMaximumHeight is 10.75 or more.
    if (_surroundings.IsSwim() && sideways.collisionMaximumHeight - 0.75f >= sideways.correctedPosition.y)
        return std::nullopt;
    return height;
}

// Uses up the frame's vertical input.
BoundsCorrection MovementController::JumpOntoLedge(MovementUpdateData& data, Vector2 position, float height,
                                                   const GravityStep& gravity)
{
    data.verticalInput = 1;
    const Vector2 velocity = DesiredWalkVelocity(data, height < 0.5f ? 0 : height);
    data.verticalInput = 0;

    const Vector2 displacement = ApplyGravity(velocity, true, gravity);
    // Up first, then sideways from the raised place: in the other order the wall would stop the
    // body before it had risen. Only the sideways correction is returned.
    const Vector2 raised =
        Correct(position, position + Vector2(0, displacement.y), AABBCheckType::TopOnly).correctedPosition;
    return Correct(raised, raised + Vector2(displacement.x, 0), AABBCheckType::SidesOnly);
}

MovementController::Step MovementController::FlyBy(Vector2 desired, Vector2 start, bool ignoreCollision)
{
    return ignoreCollision ? FlyWithoutCollision(desired, start) : StepOf(NormalizedMove(desired, start, false, true));
}

int MovementController::CollisionStepCount(Vector2 move) const
{
    // At least one step, as the callers divide by the count. With a collision distance of 0.5, a
    // move of (1.2, 0.3) gives 1.2 / 0.5 = 2.4, hence 3 steps.
    return std::max(static_cast<int>(std::ceil(LongerAxis(move) / _bounds.CollisionDistance())), 1);
}

// Moves in steps so short that no test has more than one layer of tiles to resolve.
BoundsCorrection MovementController::NormalizedMove(Vector2 desired, Vector2 start, bool checkWater,
                                                    bool stopOnCollision)
{
    const int count = CollisionStepCount(desired);
    const Vector2 step = desired / static_cast<float>(count);

    BoundsCorrection correction{.correctedPosition = start};
    // PassThrough may leave the entity disposed, so this is asked again before each step. If no
    // step runs, the start comes back as the corrected position.
    for (int i = 0; i < count && !_entity.Disposed(); ++i) {
        const Vector2 from = correction.correctedPosition;
        correction = Correct(from, from + step, AABBCheckType::AllSides, {.isCheckWater = checkWater});
        // The break skips PassThrough, so the position of the blocking step is returned but
        // neither placed nor announced here.
        if (stopOnCollision && correction.IsCollided())
            break;
        PassThrough(correction.correctedPosition);
    }
    return correction;
}

void MovementController::PassThrough(Vector2 position)
{
    PlaceAt(position);
    if (!_entity.Disposed())
        ActualPositionChanged.Raise(position);
}

MovementController::Step MovementController::FlyWithoutCollision(Vector2 desired, Vector2 start)
{
    // A displacement of 0.4 gives 0.4 / 0.15, cut to 2, plus 1: three steps, each shorter than
    // PassThroughStep. A zero displacement still makes one step and raises the event once.
    const int count = static_cast<int>(LongerAxis(desired) / PassThroughStep) + 1;
    for (int i = 1; i <= count && !_entity.Disposed(); ++i) {
        // Measured from the start each time, so rounding errors do not add up over the steps.
        const Vector2 position = start + desired * (static_cast<float>(i) / static_cast<float>(count));
        _entity.SetTrPosition(position);
        ActualPositionChanged.Raise(position);
    }
    return {.position = start + desired};
}

} // namespace Quorvale
