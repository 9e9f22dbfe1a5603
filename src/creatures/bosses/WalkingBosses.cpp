/*
 * Holds the shared spawning step of the walking bosses and the special behaviour of three of them:
 * a fan of arrows, shedding on damage, and a thrown zombie. The two ultimate attacks follow one
 * pattern: PlayUltimate runs the clip, its callback stops the clip and does the deed, and a
 * coroutine spreads the work over later frames. Each boss also picks the chase action that its
 * strategy is built on.
 */
#include "creatures/bosses/WalkingBosses.h"

#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/actions/BossChases.h"
#include "creatures/actions/SlimeActions.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "creatures/projectiles/Trajectory.h"
#include "creatures/spawning/ISpawnManager.h"
#include "creatures/strategies/HostileStrategies.h"
#include "engine/base/Time.h"
#include "world/ExplosionManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {

namespace {

constexpr int TicksFromUltimateToAttack = 45;
constexpr int FanArrows = 10;
constexpr float FanStep = 2;      // degrees
constexpr float FanReach = 48;    // tiles at which the fan leans furthest
constexpr float FanMostLean = 20; // degrees from upright
constexpr float FanPower = 0.5f;
constexpr float ArrowBlastPower = 1;

constexpr int SheddingPercent = 29;

constexpr float ThrowRecovery = 2; // seconds
constexpr float ThrowSpeed = 5 * Constants::ProjectileSpeedMultiplayer;
constexpr float ThrowGravity = 2 * Constants::Gravity;
constexpr float ThrowAngle = 60;

} // namespace

void HostileWalkingBoss::Spawn(Vector2i cell, bool serialize)
{
    HostileBoss::Spawn(cell, serialize);
    // The base spawn can leave the boss disposed, and one that never came to life must not be put
    // on the world's list.
    if (!Disposed())
        GetMainInstance().GetWorld().GetWorldData().AddBoss(GetEntityId());
}

bool MegaSkeleton::CanAttack()
{
    // The comparison is strict: 45 ticks after the ultimate the boss still holds back, and 46 is
    // the first count that lets it attack.
    return HostileBoss::CanAttack() && TicksSinceUltimate() > TicksFromUltimateToAttack;
}

void MegaSkeleton::UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete)
{
    HostileBoss::UltimateAttack(target, attackPosition, std::move(onComplete));
    PlayUltimate(target, [this](ILivingCreature& aim) {
        StopUltimateClip();
        // The target's x is read when the callback runs and passed by value, so the coroutine
        // keeps no reference to a creature that may vanish between frames.
        StartRoutine(Ultimate(), ShootFan(aim.TrPosition().x));
    });
}

Engine::Routine MegaSkeleton::ShootFan(float targetX)
{
    // The ammunition is picked once for the whole fan, and without any the coroutine ends before
    // the first arrow.
    const Item* ammo = AmmoForShot();
    if (!ammo)
        co_return;
    IMainInstance& main = GetMainInstance();
    const float offset = targetX - Center(*this).x;
    // Lean is the cosine of the fan's middle angle. It grows with distance up to 48 tiles: at 24
    // it is 0.5 * sin(20) = 0.171, which gives about 80 degrees, and from 48 on it gives 70.
    const float lean = std::min(std::abs(offset) / FanReach, 1.0f) * std::sin(FanMostLean * Math::Deg2Rad);
    // Half the fan's width, 2 * 10 / 2 = 10 degrees, is added so that the loop can count down. A
    // target straight above or below gives 90 + 10 = 100, and the arrows run from 100 to 82.
    const float first = Math::Rad2Deg * std::acos(lean) + FanStep * FanArrows / 2;
    const float power = RangedAttackBehaviour::GetVelocity(ItemInHand().get(), *ammo) * FanPower;
    // Only a hit without a creature sets off the blast. The action captures the game instance and
    // not the boss, since an arrow may still be flying when the boss is gone.
    const BaseProjectile::HitAction explode = [&main](Vector2 position, ILivingCreature* creature) {
        if (!creature)
            main.GetExplosionManager().ActivateController().Explosion(position, ArrowBlastPower, false, nullptr);
    };

    for (int arrow = 0; arrow < FanArrows; ++arrow) {
        const float angle = first - FanStep * static_cast<float>(arrow);
        // Angles are worked out for a target on the right and mirrored for one on the left, so 80
        // becomes 100.
        BaseProjectile::Launch(main, *this, ammo->GetItemId(), Center(*this), power, offset >= 0 ? angle : 180 - angle,
                               arrow == 3 || arrow == 4 ? explode : nullptr);
        // One arrow leaves per frame, which spreads the fan over ten frames.
        co_await Engine::NextFrame{};
    }
}

std::unique_ptr<ICreatureActionStrategy> MegaSkeleton::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseRangedWalkingBossCreatureAction>>(*this);
}

std::unique_ptr<AttackBehaviour> MegaSkeleton::MakeAttackBehaviour()
{
    return std::make_unique<RangedAttackBehaviour>(*this);
}

void MegaSlime::ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                              float force)
{
    const Vector2i cell = CurrentPosWorld(); // a killing hit takes the boss out of the world
    HostileBoss::ReceiveDamage(attacker, hitDirection, damageType, damage, force);
    // The roll follows the base call and does not look at its result, so a killing hit can shed a
    // slime too. That is why the cell is saved beforehand.
    if (RandomManager::Next(0, 100) >= 100 - SheddingPercent)
        GetMainInstance().GetSpawnManager().SpawnEntity(EntityId::SlimeForest, cell, false);
}

std::unique_ptr<ICreatureActionStrategy> MegaSlime::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseSlimeAction>>(*this);
}

void MegaZombie::UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete)
{
    // A zombie still in flight from an earlier throw is let go before a new attack begins, as
    // _throw serves one flight at a time.
    _throw.EndLife();
    HostileBoss::UltimateAttack(target, attackPosition, {});
    PlayUltimate(target, [this](ILivingCreature& aim) { ThrowZombie(aim); });
    StartRoutine(Ultimate(), Recover(&target, std::move(onComplete)));
}

void MegaZombie::CancelUltimate()
{
    // The flight is not tied to Ultimate(), so it has to be ended here by itself.
    _throw.EndLife();
    HostileBoss::CancelUltimate();
}

Engine::Routine MegaZombie::Recover(Engine::Handle<ILivingCreature> target, Completion onComplete)
{
    co_await Engine::Seconds{ThrowRecovery};
    // The target may have gone during the two seconds, so the handle is tested before use. The aim
    // is taken from where the target stands now, not from the position given at the start.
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
    // Hitting something ends the life that Carry runs on. The zombie is no longer steered, but
    // nothing here removes it.
    zombie->GetLivingCreatureController().Collided.Subscribe(_throw, [this](Vector2i) { _throw.EndLife(); });
    StartRoutine(_throw, Carry(zombie, SideOf(*this, target) > 0 ? ThrowAngle : 180 - ThrowAngle));
}

Engine::Routine MegaZombie::Carry(Engine::Handle<LivingCreature> zombie, float angle)
{
    const Trajectory flight{zombie->TrPosition(), Math::Rotated(Vector2(ThrowSpeed, 0), angle), ThrowGravity};
    // The handle is tested on every pass because the zombie can die between two frames. The flight
    // also ends once its height is no longer above 0.
    for (float time = 0; zombie && zombie->TrPosition().y > 0;) {
        if (!GetMainInstance().GetFrameEvents().Paused()) {
            const Vector2 position = zombie->TrPosition();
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
    // With no players near the boss's chunk the answer is false.
    return std::ranges::any_of(GetMainInstance().GetWorld().GetNearbyPlayers(OccupiedChunk()),
                               [this](const ILivingCreature* player) { return Touching(*this, *player); });
}

std::unique_ptr<ICreatureActionStrategy> MegaZombie::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseMeleeWalkingBossCreatureAction>>(*this);
}

} // namespace Quorvale
