// The part of MovementController that climbs ropes. The places beside a rope are those of a box two cells wide.
#include "core/Helper.h"
#include "entities/ILivingCreature.h"
#include "entities/LivingCreatureController.h"
#include "entities/movement/MovementController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {

namespace {

// Where the box's corner hangs, from the middle of its cell.
constexpr float HangFacingRight = 0.05f;
constexpr float HangFacingLeft = -0.45f;
constexpr float HangHeight = 0.35f;

// The box is one cell further back when the rope is behind the climber.
constexpr float HangOffset(bool facingRight, bool ropeInFront)
{
    // Facing right, the offset is 0.05 with the rope in front and -0.95 with it behind; facing
    // left, -0.45 and 0.55.
    if (facingRight)
        return ropeInFront ? HangFacingRight : HangFacingRight - 1;
    return ropeInFront ? HangFacingLeft : HangFacingLeft + 1;
}

bool HasHundredths(float coordinate, int hundredths)
{
    // 12.05 becomes 1205 and leaves 5; rounding first absorbs the float error that a plain cast
    // could turn into 4. The remainder keeps the sign, so coordinates are taken to be zero or
    // above.
    return std::lround(coordinate * 100) % 100 == hundredths;
}

float DistanceToSnap(float coordinate, float offset)
{
    return std::round(coordinate) + offset - coordinate;
}

bool HitFloorOrCeiling(const BoundsCorrection& correction)
{
    const int sides = correction.collisionDirection;
    return correction.IsCollided() &&
           ((sides & BoundsCorrection::Down) || ((sides & BoundsCorrection::Up) && !(sides & BoundsCorrection::Left)));
}

} // namespace

void MovementController::GrabOrReleaseRope(float verticalInput)
{
    // At a sideways end with the facing unchanged, only the column faced is asked for a rope, so
    // the climber comes off once that column has none. Otherwise either column of the box holds
    // it.
    const bool bothColumns = _rope.releaseDirections.x == 0 || _rope.faceToRight != IsFacingRight();
    const bool atRope = _surroundings.CheckRope(bothColumns);

    if (atRope && !_rope.isOn && verticalInput > 0) {
        _rope.isOn = true;
        _rope.faceToRight = IsFacingRight();
        _rope.firstSnap = true;
    } else if (!atRope && _rope.isOn) {
        // Coming off with upward input turns into a jump; without it the vertical speed starts
        // from zero.
        _ySpeed = verticalInput > 0 ? JumpSpeed(JumpHeight()) : 0;
        _jumpCount = 0;
        _rope.isOn = _rope.canRelease = _rope.collided = false;
        _rope.releaseDirections = {};
    }
}

// The end of a rope holds the climber until the input has been let go once.
Vector2 MovementController::GetDesiredRopeMove(const MovementUpdateData& data, float timestep)
{
    if (_rope.releaseDirections != Vector2i{} && data.horizontalInput == 0 && data.verticalInput == 0)
        _rope.canRelease = true;

    Vector2 velocity(data.horizontalInput * (_baseData.walkSpeed + MoveSpeedBonus()), 0);
    if (data.verticalInput > 0) {
        // A climber already rising faster than the rope speed keeps its _ySpeed while the input is
        // upward.
        velocity.y = std::max(_ySpeed, Constants::RopeAscendSpeed);
    } else {
        _ySpeed = 0;
        velocity.y = data.verticalInput < 0 ? Constants::RopeDescendSpeed : 0;
    }
    ForgetFall();
    return velocity * timestep;
}

MovementController::Step MovementController::MoveOnRope(Vector2 start, Vector2 desired)
{
    const int count = CollisionStepCount(desired);
    const Vector2 step = desired / static_cast<float>(count);

    Vector2 current = start;
    BoundsCorrection correction;
    bool releaseX = false;
    bool releaseY = false;
    for (int i = 0; i < count && !_entity.Disposed(); ++i) {
        correction = Correct(current, current + step, AABBCheckType::AllSides);
        _rope.collided |= correction.IsCollided();
        // A reference into the correction: when ShiftOnRope rewrites the correction, next changes
        // with it, and the lines below see the shifted position.
        Vector2& next = correction.correctedPosition;

        if (!_rope.canRelease)
            ShiftOnRope(correction, next.x == current.x, next.y == current.y);
        FindRopeEnds(current, step, releaseX, releaseY);

        if (_rope.canRelease) {
            LeaveRopeEnds(next - current, releaseX, releaseY);
        } else {
            // Until release is allowed, the axis on which the rope ends is put back, while the
            // other may still move.
            if (releaseX && _rope.releaseDirections.x != 0)
                next.x = current.x;
            if (releaseY && _rope.releaseDirections.y != 0)
                next.y = current.y;
            if (next == current) {
                if (!_rope.needToShift)
                    break;
                ShiftOnRope(correction, true, true);
            }
        }

        current = next;
        PassThrough(current);
    }
    return {current, correction.IsCollided(), correction.collisionPosition};
}

// The lower end holds nobody.
void MovementController::FindRopeEnds(Vector2 from, Vector2 step, bool& releaseX, bool& releaseY)
{
    const Vector2i cell = Helper::ToV2i(from);
    const Vector2i nextCell = Helper::ToV2i(from + step);
    // The rope is looked for only when the step enters another cell. Otherwise the flag from the
    // earlier steps of this move stands.
    if (nextCell.x != cell.x) {
        releaseX = !_surroundings.CheckRope(Vector2(step.x, 0));
        if (releaseX)
            _rope.releaseDirections.x = step.x < 0 ? -1 : 1;
    }
    if (nextCell.y > cell.y) {
        releaseY = !_surroundings.CheckRope(Vector2(0, step.y));
        if (releaseY)
            _rope.releaseDirections.y = 1;
    }
}

void MovementController::LeaveRopeEnds(Vector2 moved, bool releaseX, bool releaseY)
{
    // Expects canRelease to be set. Movement along a marked axis, either way, clears its mark, and
    // canRelease then lasts only if the other axis has run off the rope in the same move. When
    // both moved, the vertical block decides.
    if (_rope.releaseDirections.x != 0 && moved.x != 0) {
        _rope.releaseDirections.x = 0;
        _rope.canRelease = releaseY;
        _rope.collided = false;
    }
    if (_rope.releaseDirections.y != 0 && moved.y != 0) {
        _rope.releaseDirections.y = 0;
        _rope.canRelease = releaseX;
        _rope.collided = false;
    }
}

// Draws the climber to a fixed place beside the rope, along the axes on which it is not moving.
void MovementController::ShiftOnRope(BoundsCorrection& correction, bool shiftX, bool shiftY)
{
    shiftX &= _rope.releaseDirections.x == 0;
    shiftY &= _rope.releaseDirections.y == 0;
    const Vector2 position = correction.correctedPosition;
    const bool facingRight = IsFacingRight();

    Vector2 shift(0);
    if (facingRight != _rope.faceToRight) {
        TurnOnRope(correction);
    } else if (shiftX && std::exchange(_rope.firstSnap, false)) {
        // Facing right at x 12.3 with the rope behind, the target is 12 - 0.95 = 11.05, a shift of
        // -1.25. The exchange runs only if shiftX holds, so the first snap waits for a step
        // without sideways movement.
        shift.x = DistanceToSnap(position.x, HangOffset(facingRight, _surroundings.CheckRope(false)));
    } else if (shiftX) {
        // In place already at 12.05 facing right, or at 12.55 = 13 - 0.45 facing left.
        shiftX = !HasHundredths(position.x, facingRight ? 5 : 55);
        if (shiftX)
            shift.x = DistanceToSnap(position.x, facingRight ? HangFacingRight + 1 : HangFacingLeft);
    }

    // After a collision there is no vertical pull, which could press the climber against the same
    // obstacle again.
    shiftY = shiftY && !HasHundredths(position.y, 35) && !_rope.collided;
    if (shiftY)
        shift.y = DistanceToSnap(position.y, HangHeight);

    // The shift goes through the collision tests, and its result replaces that of the climbing
    // step. NormalizedMove also places the entity on the way.
    if (shift != Vector2(0))
        correction = NormalizedMove(shift, position, false, false);

    // Under a ledge, the other side of the rope may be free.
    if (HitFloorOrCeiling(correction) && _surroundings.CheckRopeAbove()) {
        if (const BoundsCorrection turn = TestTurnOnRope(position); !turn.IsCollided()) {
            SetFacingRight(!_rope.faceToRight);
            // Read back instead of negated, because SetFacingRight does nothing without a living
            // creature.
            _rope.faceToRight = IsFacingRight();
            correction = turn;
        }
    }
    // False only when shiftX and shiftY have both outlasted the tests above; MoveOnRope then ends
    // its loop if the step went nowhere.
    _rope.needToShift = !(shiftX && shiftY);
}

// The climber has turned round: it swings to the rope's other side, or is turned back when there is no room.
void MovementController::TurnOnRope(BoundsCorrection& correction)
{
    const Vector2 position = correction.correctedPosition;
    // A move to the same place tells whether the climber collides where it is. If both places
    // collide, it stays and the new facing is accepted; the facing is turned back only when
    // staying is free.
    const BoundsCorrection stay = Correct(position, position, AABBCheckType::AllSides);
    const BoundsCorrection turn = TestTurnOnRope(position);

    if (turn.IsCollided() && !stay.IsCollided()) {
        SetFacingRight(_rope.faceToRight);
        return;
    }
    correction = turn.IsCollided() ? stay : turn;
    _rope.faceToRight = IsFacingRight();
}

BoundsCorrection MovementController::TestTurnOnRope(Vector2 position) const
{
    // Facing right at 12.05 this tries 12 + 0.55 = 12.55; from there, facing left, it tries 13 -
    // 0.95 = 12.05 again. It is only a test and moves nothing.
    const Vector2 otherSide(std::round(position.x) + HangOffset(!_rope.faceToRight, false), position.y);
    return Correct(position, otherSide, AABBCheckType::AllSides);
}

bool MovementController::IsFacingRight() const
{
    // An entity that is not a living creature counts as facing right.
    return !_livingCreature || _livingCreature->GetLivingCreatureController().IsFacingRight();
}

void MovementController::SetFacingRight(bool right)
{
    if (_livingCreature)
        _livingCreature->GetLivingCreatureController().SetFaceDirection(right ? 1 : -1);
}

} // namespace Quorvale
