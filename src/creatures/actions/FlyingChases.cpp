/*
 * Flies a chaser straight at its target, away from it for 40 ticks after a touch, and along a
 * planned curve after it hits a cell while the target is hidden. Chase decides whether to go on
 * and takes its direction from Heading, where a swoop comes before a detour and a detour before
 * the straight line. OnCollided is called by the controller's event and changes the state that
 * Heading reads. The ranged variant tries to shoot first and otherwise flies the same way.
 */
#include "creatures/actions/FlyingChases.h"

#include "creatures/Senses.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvale {

namespace {

constexpr int SwoopTicks = 40;
constexpr int CollisionsToIgnore = 4;
constexpr int SplinePointsNumber = 5;
constexpr int AngleShift = 20; // degrees
constexpr float ApproachDistance = 5;
constexpr float SquaredReach = 0.1f;

// The axis direction that lies roughly square to the bearing (degrees), on one side of it or the other.
Vector2 ApproachSide(float bearing, float side)
{
    // A bearing of 0 gives -1 quarter turn for side 1 and +1 for side -1, both square to it. A
    // bearing of 45 gives 0 and 1, the two nearest axes.
    const float quarterTurns = std::ceil((bearing - (side < 0 ? 60.0f : 30.0f)) / 90) - side;
    return Math::Rotated(Vector2(1, 0), quarterTurns * 90);
}

Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float u)
{
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (u * u * u));
}

} // namespace

std::vector<Vector2> PlanDetour(Vector2 flyer, Vector2 extents, Vector2 target)
{
    const Vector2 back = Towards(target, flyer);
    const Vector2 retreat{RandomManager::Next(3, 7), RandomManager::Next(3, 7)};
    const Vector2 middle = flyer + back * retreat + extents;
    const Vector2 side = ApproachSide(Math::Rad2Deg * std::atan2(back.y, back.x), RandomSide());
    const auto shift = static_cast<float>(RandomManager::Next(-AngleShift, AngleShift));
    const Vector2 approach = target + ApproachDistance * Math::Rotated(side, shift);
    const Vector2 halfway = (middle + approach) / 2.0f;
    // Each curve piece needs four neighbouring controls and runs between the middle two, so the
    // target stands twice to let the last piece end on it. Four pieces of six points make 24, from
    // one step behind the flyer to the target. The fourth control is pushed away from the target
    // to widen the bend.
    const std::array controls{flyer,    flyer + back, middle, halfway + (halfway - target) / 2.0f,
                              approach, target,       target};

    std::vector<Vector2> points;
    for (std::size_t k = 1; k + 2 < controls.size(); ++k) {
        for (int i = 0; i <= SplinePointsNumber; ++i) {
            const float u = static_cast<float>(i) / SplinePointsNumber;
            points.push_back(CatmullRom(controls[k - 1], controls[k], controls[k + 1], controls[k + 2], u));
        }
    }
    return points;
}

void ChaseBirdQuorvaleCreatureAction::OnStarted()
{
    ChaseAction::OnStarted();
    const MovementBaseData& body = Creature().GetMovementBaseData();
    // A slower flyer gets more time before it counts as stuck: at speed 0.5 the duration doubles.
    // A speed of zero keeps the default.
    if (const float slowest = std::min(body.horizontalFlySpeed, body.verticalFlySpeed); slowest > 0)
        SetStuckDuration(static_cast<int>(DefaultStuckDuration / slowest));
    Halt();
    Movement().isControlledVerticalInput = true;
    Creature().GetLivingCreatureController().Collided.Subscribe(*this, [this](Vector2i cell) { OnCollided(cell); });
}

void ChaseBirdQuorvaleCreatureAction::Chase(ILivingCreature& target)
{
    // Distance does not end the chase during a detour, since the curve itself first leads away
    // from the target.
    const bool outOfReach = _detour.empty() && glm::distance(Center(Creature()), Center(target)) >=
                                                   Creature().GetAttackSettings().GetChaseDistance(&target);
    if (!IsAlive(&target) || Surroundings(target).IsUnderWater() || outOfReach) {
        Report(TickResult::Break);
        return;
    }
    if (_hitCooldown == 0 && Touching(Creature(), target))
        _hitCooldown = SwoopTicks;
    CheckStuck();
    if (IsStuck()) {
        // Being stuck on a detour costs only the detour; the flyer then heads straight for the
        // target.
        if (_detour.empty()) {
            Report(TickResult::Stuck);
            return;
        }
        _detour.clear();
    }

    // The controller scales each axis by its own speed, which would bend the heading.
    const MovementBaseData& body = Creature().GetMovementBaseData();
    // With speeds of 4 and 2, a heading of (1, 1) becomes inputs in the ratio 1 to 2, which the
    // controller turns back into equal movement on both axes.
    const Vector2 speeds{body.horizontalFlySpeed, body.verticalFlySpeed};
    const Vector2 heading = Heading(target);
    Steer(speeds.x > 0 && speeds.y > 0 ? Math::Normalized(heading / speeds) : heading);
}

Vector2 ChaseBirdQuorvaleCreatureAction::Heading(const ILivingCreature& target)
{
    const Vector2 towards = Towards(Center(Creature()), Center(target));
    if (_hitCooldown == 0)
        return _detour.empty() ? towards : FollowDetour(target);
    const Vector2 away = _collisionDirection != Vector2(0, 0) ? _collisionDirection : -towards;
    if (--_hitCooldown == 0)
        _collisionDirection = {0, 0};
    return away;
}

Vector2 ChaseBirdQuorvaleCreatureAction::FollowDetour(const ILivingCreature& target)
{
    const Vector2 center = Center(Creature());
    const std::size_t half = _detour.size() / 2;
    // Loops because neighbouring pieces share an end point, so several points can be within reach
    // in one tick.
    while (glm::dot(_detour[_nextPoint] - center, _detour[_nextPoint] - center) <= SquaredReach) {
        if (++_nextPoint == _detour.size()) {
            _detour.clear();
            return {0, 0};
        }
        if (_nextPoint == half)
            ForgetCollision();
        // The curve ends where the target stood when it was planned, so its second half is dropped
        // if the target has moved. The heading is taken before the points are cleared.
        if (_nextPoint >= half && target.CurrentPosWorld() != _targetPosition) {
            const Vector2 heading = Towards(center, _detour[_nextPoint]);
            _detour.clear();
            return heading;
        }
    }
    return Towards(center, _detour[_nextPoint]);
}

void ChaseBirdQuorvaleCreatureAction::OnCollided(Vector2i cell)
{
    if (cell == _collisionPosition) {
        // From a count of zero, three repeated hits on the same cell are ignored and the fourth is
        // handled as a new collision.
        if (++_stuckCount < CollisionsToIgnore)
            return;
        ForgetCollision();
    }
    _collisionPosition = cell;
    _detour.clear();

    const Vector2 center = Center(Creature());
    ILivingCreature* target = Target();
    if (_hitCooldown > 0) {
        _collisionDirection = Towards(Vector2(cell.x, cell.y), center);
    } else if (target && !Creature().CanSeeTarget(*target)) {
        _detour = PlanDetour(center, Creature().Settings().size / 2.0f, Center(*target));
        _nextPoint = 0;
        _targetPosition = target->CurrentPosWorld();
    }
}

void ChaseBirdQuorvaleCreatureAction::ForgetCollision()
{
    _collisionPosition = {};
    _stuckCount = 0;
}

void ChaseRangedFlyingCreatureAction::Chase(ILivingCreature& target)
{
    if (HasEscaped(target)) {
        Report(TickResult::Break);
        return;
    }
    const bool inRange =
        Creature().GetAttackSettings().baseAttackType == EntityAttackType::Ranged && IsInAttackRange(target);
    // While CanAttack is false the inputs stay as they are, which after a shot means standing
    // still. A hidden target makes TryShoot fail, and the flyer moves on towards it.
    if (inRange && (!Creature().CanAttack() || TryShoot(target)))
        return;
    ChaseBirdQuorvaleCreatureAction::Chase(target);
}

} // namespace Quorvale
