/*
 * Steers a fish in two ways: roaming on random courses under water, and chasing a target that is
 * in water. Both write the movement inputs and tilt the body to suit the course. The chase breaks
 * off once the target is out of the water or the fish is no longer under it.
 */
#include "creatures/actions/FishActions.h"

#include "creatures/Senses.h"
#include "engine/base/Time.h"
#include "entities/LivingCreature.h"
#include "entities/MovementUpdateData.h"

#include <cmath>

namespace Quorvale {

namespace {

constexpr int TicksOnOneCourse = 20;
constexpr float RotationAngle = 30;
constexpr float WaveAmplitude = 0.4f;
constexpr float WaveFrequency = 4; // radians a second
constexpr float LevelSlope = 0.15f;
constexpr float RisingInput = 0.4f;

float RandomClimb()
{
    return static_cast<float>(RandomManager::Next(0, 3) - 1);
}

} // namespace

void RoamFishCreatureAction::OnStarted()
{
    RoamCreatureAction::OnStarted();
    Steer({RandomSide(), RandomClimb()});
    _lastHeight = Creature().TrPosition().y;
}

void RoamFishCreatureAction::Tick()
{
    ++_tickCounter;
    if (Surroundings(Creature()).IsUnderWater()) {
        MovementUpdateData& movement = Movement();
        if (_tickCounter > TicksOnOneCourse) {
            Steer({movement.horizontalInput == 0 ? RandomSide() : movement.horizontalInput, RandomClimb()});
            _tickCounter = 0;
        }
        const float height = Creature().TrPosition().y;
        // An unchanged height means the climb input has no effect, so the fish lies level.
        // Otherwise inputs of 1 and 1 tilt it by 30 degrees, and -1 and 1 by -30.
        const float climb = height == _lastHeight ? 0 : movement.verticalInput;
        _lastHeight = height;
        Creature().SetTrRotation(movement.horizontalInput * climb * RotationAngle);
    } else {
        Halt();
    }
    RoamCreatureAction::Tick();
}

void ChaseFishCreatureAction::OnStarted()
{
    ChaseAction::OnStarted();
    Halt();
    Movement().isControlledVerticalInput = true;
    _startTime = Engine::Time::PreciseNow();
    // A collision counts only while the vertical input is above 0.4, and the next position change
    // overwrites it.
    Creature().GetLivingCreatureController().GetMovementController().PositionChanged.Subscribe(
        *this,
        [this](Vector2, bool collided, Vector2i) { _collided = collided && Movement().verticalInput > RisingInput; });
}

void ChaseFishCreatureAction::Chase(ILivingCreature& target)
{
    if (!Surroundings(target).IsInWater() || !Surroundings(Creature()).IsUnderWater()) {
        Report(TickResult::Break);
        return;
    }
    const Vector2 heading = Towards(Creature().TrPosition(), target.TrPosition());
    if (std::abs(heading.y) > LevelSlope || _collided) {
        Steer(heading);
        Creature().SetTrRotation(_collided ? 0 : Elevation(heading) * Math::Sign(heading.x));
        return;
    }
    const float wave = std::sin(static_cast<float>(Engine::Time::PreciseNow() - _startTime) * WaveFrequency);
    // The offset is square to the heading: at the wave's crest a heading of (1, 0) becomes (1,
    // 0.4), and the tilt below is 0.4 times 45, so 18 degrees.
    Steer(heading + Vector2(-heading.y, heading.x) * (WaveAmplitude * wave));
    Creature().SetTrRotation(WaveAmplitude * Math::Rad2Deg * std::atan(wave));
}

} // namespace Quorvale
