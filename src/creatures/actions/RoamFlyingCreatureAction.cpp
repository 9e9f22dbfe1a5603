/*
 * Flies a creature along timed curves, easing its horizontal speed at turns and steering it back
 * when it leaves a band round the cruising height. Tick picks a new curve when the old one has run
 * out, then lets nearby obstacles override it, and only then steers. The obstacle list is
 * refreshed by position changes, not by ticks, so it holds until the creature moves to another
 * cell.
 */
#include "creatures/actions/RoamFlyingCreatureAction.h"

#include "catalogue/TileSettings.h"
#include "creatures/Senses.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

// A curve's progress runs from its start to its duration, by one delta a tick.
constexpr float TrajectoryStart = 0.1f;
// A curve started by BeginCurve lasts about 97 ticks: (3 - 0.1) / 0.03.
constexpr float TrajectoryDuration = 3;
constexpr float TrajectoryDelta = 0.03f;
constexpr float EasingLength = 0.5f;
constexpr float LeastClimb = 0.2f;
constexpr float HeightAboveGround = 10;

Vector2 RandomHeading(float leastClimb)
{
    const float side = RandomSide();
    const float climb = RandomManager::NextFloat(leastClimb, 1);
    return {side, climb * RandomSide()};
}

int DrySurface(const IChunk& chunk, int column)
{
    constexpr int TopRow = Constants::ChunkSizeY - 1;
    // Starts just above the recorded height and climbs through liquid, but stops at the top row
    // even if that is liquid too.
    int row = std::min(chunk.GetHeight(column) + 1, TopRow);
    while (row < TopRow && chunk.GetTile(column, row).ContainsLiquid())
        ++row;
    return row;
}

float Ease(float progress)
{
    // Progress 0.4 gives 0.8 of full speed; below 0.25 the speed stays at half, so the flyer never
    // stalls in a turn.
    return std::clamp(progress / EasingLength, 0.5f, 1.0f);
}

} // namespace

void RoamFlyingCreatureAction::OnStarted()
{
    BaseMovingCreatureAction::OnStarted();
    Creature().WorldPositionChanhged.Subscribe(*this, [this](IEntity&, Vector2i, Vector2i) { FindObstacles(); });
    _curve = RandomHeading(LeastClimb);
    _nextCurve = RandomHeading(LeastClimb);
    Steer(FindCruisingHeight() ? _curve : Vector2(0, 0));
}

void RoamFlyingCreatureAction::Tick()
{
    if (_progress > TrajectoryDuration) {
        if (!FindCruisingHeight()) {
            Report(TickResult::Break);
            return;
        }
        if (const float side = StrayingSide(); side != 0)
            _nextCurve = {RandomSide(), -side * RandomManager::NextFloat(LeastClimb, 1)};
        BeginCurve(_nextCurve, LeastClimb);
    }
    if (!_collisionPoints.empty())
        BeginCurve(EscapeDirection(), 0);

    Steer({Math::Sign(_curve.x) * EasedSpeed(Movement().horizontalInput, _curve.x), _curve.y});
    Movement().isControlledVerticalInput = true;
    Report(TickResult::Yield);
    _progress += TrajectoryDelta;
}

bool RoamFlyingCreatureAction::FindCruisingHeight()
{
    const IChunk* chunk = Creature().GetMainInstance().GetWorld().GetChunk(Creature().CurrentPosChunk());
    if (!chunk)
        return false;
    // Three columns smooth out the terrain: surfaces at 10, 13 and 16 average 13 and give a
    // cruising height of 23.
    const int sum = DrySurface(*chunk, 0) + DrySurface(*chunk, Constants::ChunkSizeX / 2) +
                    DrySurface(*chunk, Constants::ChunkSizeX - 1);
    _targetHeight = static_cast<float>(sum) / 3 + HeightAboveGround;
    return true;
}

void RoamFlyingCreatureAction::FindObstacles()
{
    _collisionPoints.clear();
    for (const SurroundingBlock& block : Surroundings(Creature()).SurroundingBlocks()) {
        if (block.tileData.ContainsLiquid() || block.tileData.GetTileSettings().IsCollider())
            _collisionPoints.push_back(block.position);
    }
}

void RoamFlyingCreatureAction::BeginCurve(Vector2 heading, float leastNextClimb)
{
    _curve = heading;
    _nextCurve = RandomHeading(leastNextClimb);
    _progress = TrajectoryStart;
}

Vector2 RoamFlyingCreatureAction::EscapeDirection() const
{
    Vector2 push{0, 0};
    for (const Vector2i cell : _collisionPoints) {
        const Vector2 away = Center(Creature()) - Vector2(cell.x, cell.y);
        // Each push has a length of one over the distance, so a block 1 away counts twice as much
        // as one 2 away. The check avoids dividing by zero.
        if (const float squaredDistance = glm::dot(away, away); squaredDistance > 0)
            push += away / squaredDistance;
    }
    return Math::Normalized(push);
}

float RoamFlyingCreatureAction::StrayingSide() const
{
    const float offset = Creature().TrPosition().y - _targetHeight;
    const bool outside = std::abs(offset) > Creature().Behaviour().flyingAmplitude;
    // A flyer outside the band that is already heading back gives a product of zero or less, and
    // so is left on its course.
    return outside && offset * Movement().verticalInput > 0 ? Math::Sign(offset) : 0;
}

// Slow into a turn, and out of it.
float RoamFlyingCreatureAction::EasedSpeed(float previousDirection, float nextDirection)
{
    // The previous direction shows a turn only on its first tick, so the flag remembers it until
    // the easing in is over. A previous direction of 0 counts as a turn as well.
    if (previousDirection * nextDirection <= 0)
        _turnChanged = true;
    if (_turnChanged && _progress < EasingLength)
        return Ease(_progress);
    // Slows down before the curve ends only if a change is coming: a different horizontal heading
    // next, or a flyer leaving its band.
    if ((_curve.x != _nextCurve.x || StrayingSide() != 0) && _progress > TrajectoryDuration - EasingLength)
        return Ease(TrajectoryDuration - _progress);
    _turnChanged = false;
    return 1;
}

} // namespace Quorvale
