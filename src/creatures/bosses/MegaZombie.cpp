/*
 * Runs a boss whose ultimate attack throws a live zombie along an arc and, after a pause, goes on
 * to the base class's attack. UltimateAttack starts two things: the clip, whose callback spawns
 * the zombie and starts Carry, and Recover, which waits out the pause. The flight runs on _throw
 * and the wait on Ultimate(), so a collision can end the first without touching the second.
 */
#include "creatures/bosses/MegaZombie.h"

#include "creatures/Senses.h"
#include "creatures/actions/BossChases.h"
#include "creatures/projectiles/Trajectory.h"
#include "creatures/spawning/ISpawnManager.h"
#include "creatures/strategies/HostileStrategies.h"
#include "engine/base/Time.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float ThrowRecovery = 2; // seconds
constexpr float ThrowSpeed = 5 * Constants::ProjectileSpeedMultiplayer;
constexpr float ThrowGravity = 2 * Constants::Gravity;
constexpr float ThrowAngle = 60;

} // namespace

void MegaZombie::UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete)
{
    _throw.EndLife();
    // The completion is left empty here because Recover hands the caller's one to the base class
    // after the pause.
    HostileBoss::UltimateAttack(target, attackPosition, {});
    PlayUltimate(target, [this](ILivingCreature& aim) { ThrowZombie(aim); });
    StartRoutine(Ultimate(), Recover(&target, std::move(onComplete)));
}

void MegaZombie::CancelUltimate()
{
    _throw.EndLife();
    HostileBoss::CancelUltimate();
}

Engine::Routine MegaZombie::Recover(Engine::Handle<ILivingCreature> target, Completion onComplete)
{
    co_await Engine::Seconds{ThrowRecovery};
    if (target)
        HostileBoss::UltimateAttack(*target, Center(*target), std::move(onComplete));
}

void MegaZombie::ThrowZombie(const ILivingCreature& target)
{
    StopUltimateClip();
    LivingCreature* zombie =
        GetMainInstance().GetSpawnManager().SpawnEntity(EntityId::ZombieForest, CenterCell(*this), false);
    if (!zombie)
        return;
    zombie->GetLivingCreatureController().Collided.Subscribe(_throw, [this](Vector2i) { _throw.EndLife(); });
    // A target on the right gets 60 degrees, one on the left 180 - 60 = 120, which is the same arc
    // mirrored.
    StartRoutine(_throw, Carry(zombie, SideOf(*this, target) > 0 ? ThrowAngle : 180 - ThrowAngle));
}

Engine::Routine MegaZombie::Carry(Engine::Handle<LivingCreature> zombie, float angle)
{
    const Trajectory flight{zombie->TrPosition(), Math::Rotated(Vector2(ThrowSpeed, 0), angle), ThrowGravity};
    for (float time = 0; zombie && zombie->TrPosition().y > 0;) {
        // Flight time stands still during a pause, so the zombie goes on from the same point of
        // the arc afterwards.
        if (!GetMainInstance().GetFrameEvents().Paused()) {
            const Vector2 position = zombie->TrPosition();
            // The velocity is whatever closes the gap to the arc in one frame: a gap of 0.1 with a
            // delta of 0.02 gives 5.
            zombie->GetLivingCreatureController().GetMovementController().Move(
                position, (flight.At(time) - position) / Engine::Time::Delta(), {.isFlying = true});
            if (TouchesPlayer())
                co_return;
            time += Engine::Time::Delta();
        }
        co_await Engine::NextFrame{};
    }
}

bool MegaZombie::TouchesPlayer() const
{
    return std::ranges::any_of(GetMainInstance().GetWorld().GetNearbyPlayers(OccupiedChunk()),
                               [this](const ILivingCreature* player) { return Touching(*this, *player); });
}

std::unique_ptr<ICreatureActionStrategy> MegaZombie::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseMeleeWalkingBossCreatureAction>>(*this);
}

} // namespace Quorvale
