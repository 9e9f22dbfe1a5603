/*
 * Moves a projectile along its path and reports what it strikes. A flight routine asks the
 * movement controller for one step a frame, and the resulting position changes break fragile
 * tiles, end the flight at a block and look for creatures nearby. Hits leave through the Hitted
 * event; damage and drops are left to the projectile. A derived controller can pass its own
 * routine to Fly and replace OnCollided and CheckHits.
 */
#include "creatures/projectiles/ProjectileController.h"

#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "creatures/Senses.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "engine/base/Time.h"
#include "items/drops/ItemGO.h"
#include "rendering/particles/ParticleManager.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

// Compared with a squared length, so two looks are at least about 0.71 tiles apart.
constexpr float CheckingDistance = 0.5f; // squared tiles between two looks for creatures
constexpr float StraightRange = 64;

} // namespace

ProjectileController::ProjectileController(BaseProjectile& projectile, IMainInstance& mainInstance)
    : EntityController(projectile, mainInstance), _projectile(projectile)
{
}

void ProjectileController::Enable()
{
    EntityController::Enable();
    // Enable runs at each spawn, so no count or mark from an earlier flight may remain: a full
    // _passedEnemies would keep the new one from striking anything.
    _passedEnemies = 0;
    _passingThrough.clear();
    _checkedPosition.reset();
    _onActualPositionChanged = GetMovementController().ActualPositionChanged.Subscribe(
        [this](Vector2 position) { OnActualPositionChanged(position); });
}

void ProjectileController::Disable()
{
    EntityController::Disable();
    _onActualPositionChanged.Disconnect();
    Stop();
}

void ProjectileController::OnGOLoaded()
{
    // Without a view there is nothing to dress, and the flight does not depend on one.
    ItemGO* view = GetEntityGO();
    if (!view)
        return;
    view->Init(_projectile.GetItem()->GetItemId());
    if (const ProjectileProperties& ammo = _projectile.Ammo(); ammo.projectileType != ProjectileType::None)
        view->AttachParticle(ammo.particleType);
}

void ProjectileController::Shoot(const Trajectory& flight)
{
    GetBoundsController().ShiftBoundBox({_projectile.Ammo().boundX, _projectile.Ammo().boundY});
    Fly(ShootCor(flight));
}

void ProjectileController::Fly(Engine::Routine flight)
{
    // Ends the flight under way, so that two routines never move the projectile at once.
    Stop();
    // Makes MovementDirection zero until the first step, which HitDirection answers with its
    // fallback.
    _lastPosition = _projectile.TrPosition();
    StartRoutine(_shootTask, std::move(flight));
}

Vector2 ProjectileController::MovementDirection() const
{
    return _projectile.TrPosition() - _lastPosition;
}

Engine::Routine ProjectileController::ShootCor(Trajectory flight)
{
    const bool straight = _projectile.Ammo().trajectory == ProjectileTrajectory::Straight;
    for (float time = 0; _projectile.TrPosition().y > 0;) {
        if (!GetMainInstance().GetFrameEvents().Paused()) {
            // A straight shot has no gravity to bring it down, so distance ends it. This is
            // reported as a hit on nothing, and the usual drop and action follow.
            if (straight && glm::distance(_projectile.TrPosition(), flight.start) > StraightRange) {
                RaiseHitted(_projectile.TrPosition(), nullptr, true);
                co_return;
            }
            if (!straight)
                _projectile.SetTrRotation(flight.HeadingAt(time));
            // The first step uses time 0 and so stays at the start. Time is added afterwards, and
            // only in frames that are not paused.
            MoveTo(flight.At(time), _projectile.Ammo().ignoreCollision);
            time += Engine::Time::Delta();
        }
        co_await Engine::NextFrame{};
    }
    // At the bottom of the world it goes at once rather than staying until the world is left: nothing else would end
    // it, and each one would keep its view and its place in the pool.
    _projectile.Dispose();
}

void ProjectileController::MoveTo(Vector2 position, bool ignoreCollision)
{
    _lastPosition = _projectile.TrPosition();
    // The movement controller takes a velocity, so the step is divided by the frame time: 0.5
    // tiles in 0.02 seconds is 25 tiles a second.
    GetMovementController().Move(_lastPosition, (position - _lastPosition) / Engine::Time::Delta(),
                                 {.isFlying = true, .isIgnoreCollision = ignoreCollision});
}

void ProjectileController::OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell)
{
    EntityController::OnPositionChanged(position, collided, collisionCell);
    // The base call may have ended the projectile, which must not touch tiles or report a hit
    // after that.
    if (_projectile.Disposed())
        return;
    BreakFragileTile();
    if (collided)
        OnCollided(position, collisionCell);
}

void ProjectileController::BreakFragileTile()
{
    IMainInstance& main = GetMainInstance();
    const Vector2i cell = _projectile.CurrentPosWorld();
    // The tile is copied before it is destroyed, so that the particles can still show what stood
    // there. They appear only if Destroy succeeds.
    const TileData tile = main.GetWorld().GetTileData(cell);
    if (tile.GetTileSettings().DestroyBySwingAttack() &&
        main.GetBuildManager().Destroy(nullptr, true, cell, true, true, ChunkletLayer::Main))
        main.GetParticleManager().ShowTileHit(cell.ToVector2(), tile, ChunkletLayer::Main);
}

void ProjectileController::OnCollided(Vector2 position, Vector2i collisionCell)
{
    // Stopped first, because BaseProjectile acts on the hit a frame later and must not fly on
    // meanwhile.
    Stop();
    IMainInstance& main = GetMainInstance();
    main.GetParticleManager().ShowTileHit(position, main.GetWorld().GetTileData(collisionCell), ChunkletLayer::Main);
    RaiseHitted(position, nullptr, true);
}

void ProjectileController::RaiseHitted(Vector2 position, ILivingCreature* creature, bool flightEnded)
{
    Hitted.Raise(position, creature, flightEnded);
    if (flightEnded)
        _passingThrough.clear();
}

void ProjectileController::OnActualPositionChanged(Vector2 position)
{
    // The first position of a flight is always checked, since Enable leaves _checkedPosition
    // empty.
    if (_checkedPosition && Math::SqrMagnitude(position - *_checkedPosition) < CheckingDistance)
        return;
    _checkedPosition = position;
    CheckHits();
}

void ProjectileController::CheckHits()
{
    const int mostEnemies = _projectile.Ammo().maxEnemyPass;
    // Creatures no longer touched are forgotten. One is thus struck once per passage, however many
    // checks that takes, but again if it is met anew.
    std::erase_if(_passingThrough, [this](const auto& creature) { return !creature || !Strikes(*creature); });
    for (const auto& creature : Nearby(true)) {
        if (_passedEnemies >= mostEnemies)
            return;
        if (!creature || !Strikes(*creature) || std::ranges::count(_passingThrough, creature) > 0)
            continue;
        _passingThrough.push_back(creature);
        // With a limit of 2 the first creature makes the count 1 and the flight goes on; the
        // second makes it 2 and ends it. With a limit of 0 nothing is struck.
        const bool flightEnded = ++_passedEnemies >= mostEnemies;
        if (flightEnded)
            Stop();
        RaiseHitted(Center(*creature), creature.Get(), flightEnded);
    }
}

bool ProjectileController::Strikes(const ILivingCreature& creature) const
{
    // Once the owner has left the world, Owner is null and excludes nobody.
    return &creature != _projectile.Owner() && Touching(_projectile, creature);
}

// Handles, because a hit may kill and spawn while the list is walked.
std::vector<Engine::Handle<ILivingCreature>> ProjectileController::Nearby(bool withPlayers) const
{
    using enum EntityBehavior;
    const IWorld& world = GetMainInstance().GetWorld();
    const auto creatures = world.GetNearbyEntities(_projectile.OccupiedChunk(), {Hostile, Peaceful, Boss});
    std::vector<Engine::Handle<ILivingCreature>> nearby(creatures.begin(), creatures.end());
    // Players come from a query of their own. The boomerang passes false and so never strikes
    // them.
    if (withPlayers) {
        const auto players = world.GetNearbyPlayers(_projectile.OccupiedChunk());
        nearby.insert(nearby.end(), players.begin(), players.end());
    }
    return nearby;
}

} // namespace Quorvale
