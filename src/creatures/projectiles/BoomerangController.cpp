/*
 * Flies a boomerang with two routines, a timed leg out and a leg that follows the thrower, each of
 * which ends by raising FlightEnded. ShootHome sets _homing, which changes what a strike means: on
 * the way out it ends the leg, on the way home blocks are ignored and creatures are struck in
 * passing.
 */
#include "creatures/projectiles/BoomerangController.h"

#include "creatures/Senses.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "engine/base/Time.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float RotationSpeed = 2880; // degrees a second
// At 30 tiles a second this is a reach of about 15 tiles.
constexpr float SecondsOut = 0.5f;
constexpr float CatchDistance = 1;

} // namespace

void BoomerangController::ShootOut(float power, float angle)
{
    const Vector2 velocity = Math::Rotated({power * Constants::ProjectileSpeedMultiplayer, 0}, angle);
    Fly(FlyOut({Projectile().TrPosition(), velocity}));
}

void BoomerangController::ShootHome(float power)
{
    _homing = true;
    Fly(FlyHome(power * Constants::ProjectileSpeedMultiplayer));
}

Engine::Routine BoomerangController::FlyOut(Trajectory flight)
{
    for (float time = 0; time < SecondsOut;) {
        if (!IsFrozen()) {
            Spin();
            MoveTo(flight.At(time), false);
            // Time stands still while frozen, so a pause does not shorten the throw.
            time += Engine::Time::Delta();
        }
        co_await Engine::NextFrame{};
    }
    FlightEnded.Raise();
}

Engine::Routine BoomerangController::FlyHome(float speed)
{
    // It turns inside a step of the way out, which has to finish first.
    co_await Engine::NextFrame{};
    // The thrower is looked up anew each frame. If it has left the world, the loop ends and the
    // boomerang counts as caught.
    while (const ILivingCreature* thrower = Projectile().Owner()) {
        const Vector2 position = Projectile().TrPosition();
        if (glm::distance(position, Center(*thrower)) <= CatchDistance)
            break;
        if (!IsFrozen()) {
            Spin();
            MoveTo(Math::MoveTowards(position, Center(*thrower), speed * Engine::Time::Delta()), true);
        }
        co_await Engine::NextFrame{};
    }
    FlightEnded.Raise();
}

bool BoomerangController::IsFrozen() const
{
    // A pause holds the boomerang only while its thrower is alive.
    return GetMainInstance().GetFrameEvents().Paused() && IsAlive(Projectile().Owner());
}

void BoomerangController::Spin()
{
    // At 60 frames a second this adds 48 degrees a frame, wrapped to stay below 360.
    Projectile().SetTrRotation(std::fmod(Projectile().TrRotation() + RotationSpeed * Engine::Time::Delta(), 360.0f));
}

void BoomerangController::OnCollided(Vector2 position, Vector2i collisionCell)
{
    if (!_homing)
        ProjectileController::OnCollided(position, collisionCell);
}

void BoomerangController::CheckHits()
{
    for (const auto& creature : Nearby(false)) {
        if (!creature || !Strikes(*creature) || std::ranges::count(_hittedEntities, creature) > 0)
            continue;
        _hittedEntities.push_back(creature);
        // Read before the event is raised, because OnHited turns the boomerang during the event
        // and thereby sets _homing.
        const bool turns = !_homing;
        Hitted.Raise(Center(*creature), creature.Get(), turns);
        if (turns)
            return;
    }
}

} // namespace Quorvale
