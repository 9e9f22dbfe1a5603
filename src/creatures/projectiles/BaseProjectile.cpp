/*
 * Takes a projectile from launch to its return to the pool. Launch fetches one, Spawn loads the
 * ammunition and connects the controller's hits to OnHited, and Shoot turns power and angle into a
 * trajectory that the controller flies. A hit comes back through the Hitted event and a frame
 * later hurts the victim, ends the projectile if the flight is over, and calls the launcher's
 * action. Since projectiles are reused, Spawn has to overwrite the state of the flight before.
 */
#include "creatures/projectiles/BaseProjectile.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/Utils.h"
#include "creatures/Senses.h"
#include "creatures/projectiles/ProjectileController.h"
#include "items/drops/DropManager.h"
#include "ui/ISoundController.h"
#include "world/IWorld.h"

#include <stdexcept>

namespace Quorvale {

namespace {

constexpr float FirstMoment = 0.1f; // seconds
constexpr int DropPercent = 50;

} // namespace

BaseProjectile::BaseProjectile() = default;
BaseProjectile::~BaseProjectile() = default;

BaseProjectile& BaseProjectile::Launch(IMainInstance& mainInstance, ILivingCreature& owner, ItemId ammo,
                                       Vector2 startPos, float power, float angle, HitAction onHitAction)
{
    // Casting to a reference throws if the pool hands out another type, so a wrong entity never
    // reaches Spawn.
    auto& projectile = dynamic_cast<BaseProjectile&>(FromPool(mainInstance, EntityId::Projectile));
    projectile.Spawn(owner, ammo, startPos, std::move(onHitAction));
    projectile.Shoot(power, angle);
    return projectile;
}

void BaseProjectile::CreateController(IMainInstance& mainInstance)
{
    SetController(std::make_unique<ProjectileController>(*this, mainInstance));
}

void BaseProjectile::SetController(std::unique_ptr<ProjectileController> controller)
{
    _controller = std::move(controller);
}

void BaseProjectile::Spawn(ILivingCreature& owner, ItemId itemId, Vector2 startPos, HitAction onHitAction)
{
    // Loaded before the rest, because Ammo reads its properties through _item.
    _item = ItemSet::GetItemClone(itemId, 1);
    if (!_item)
        throw std::invalid_argument("Only an item can be shot");
    _owner = &owner;
    _onHitAction = std::move(onHitAction);
    _boundOffset = {Ammo().boundX, Ammo().boundY};
    _damage = Ammo().damage + owner.StatsController().Attack();
    SetTrPosition(startPos);
    // Clears the tilt left by an earlier flight. A straight shot is not turned afterwards, so it
    // would keep the old angle.
    SetTrRotation(0);

    GetMainInstance().GetWorld().OnExitWorld.Subscribe(*this, [this] { Dispose(); });
    _controller->Hitted.Subscribe(*this, [this](Vector2 worldPos, ILivingCreature* creature, bool flightEnded) {
        OnHited(worldPos, creature, flightEnded);
    });
    Entity::Spawn();
    _controller->LoadGO();
    _controller->Enable();
}

void BaseProjectile::Shoot(float power, float angle)
{
    const ProjectileProperties& ammo = Ammo();
    // Power 10 at angle 0 gives a velocity of (30, 0). Zero gravity keeps a straight shot on its
    // line.
    const Trajectory flight{
        .start = TrPosition(),
        .velocity = Math::Rotated({power * Constants::ProjectileSpeedMultiplayer, 0}, angle),
        .gravity = ammo.trajectory == ProjectileTrajectory::Straight ? 0 : ammo.gravityMultiplayer * Constants::Gravity,
        .angle = angle};
    // The way covered in the first tenth of a second, gravity included. HitDirection uses only its
    // signs.
    _startDirection = flight.At(FirstMoment) - flight.start;
    if (ammo.trajectory != ProjectileTrajectory::Straight)
        SetTrRotation(flight.HeadingAt(FirstMoment));
    GetMainInstance().GetSoundController().PlayShootSound(ammo.projectileType, ammo.particleType, flight.start);
    _controller->Shoot(flight);
}

// A hit takes effect a frame later, outside the movement step that found it.
void BaseProjectile::OnHited(Vector2 worldPos, ILivingCreature* creature, bool flightEnded)
{
    // The victim is held by a handle because it may be gone after the skipped frame. Then nobody
    // is hurt and the action receives null.
    Utils::SkipFrames(*this, 1, [this, worldPos, victim = Engine::Handle(creature), flightEnded] {
        ILivingCreature* hit = victim.Get();
        if (hit)
            Hurt(*hit, HitDirection(*hit));
        if (flightEnded)
            Drop(worldPos);
        CallHitAction(worldPos, hit);
    });
}

void BaseProjectile::Hurt(ILivingCreature& creature, Vector2 direction)
{
    creature.ReceiveDamage(Owner(), direction, DamageType::Projectile, _damage, Ammo().knockback);
}

void BaseProjectile::CallHitAction(Vector2 worldPos, ILivingCreature* creature) const
{
    // Calls a copy, because the projectile may already be back in the pool here. If the action
    // launches another shot, Spawn could replace the stored function while it is still running.
    if (const HitAction action = _onHitAction)
        action(worldPos, creature);
}

Vector2 BaseProjectile::HitDirection(const ILivingCreature& creature) const
{
    if (const Vector2 heading = Math::Normalized(_controller->MovementDirection()); heading != Vector2(0, 0))
        return heading;
    // Without a last step there is no heading, so the gap to the creature takes the signs of the
    // launch: a gap of (2, 1) and a start direction of (-3, 1) give (-2, 1).
    const Vector2 apart = glm::abs(Center(creature) - Center(*this));
    return {apart.x * Math::Sign(_startDirection.x), apart.y * Math::Sign(_startDirection.y)};
}

void BaseProjectile::Drop(Vector2 worldPos)
{
    IMainInstance& main = GetMainInstance();
    // The draw comes last, so it is made only where a drop is possible. A draw of 49 drops the
    // item, 50 does not.
    if (main.GetWorld().GetChunk(Helper::ToV2i(worldPos)) && Ammo().drop && RandomManager::Next(0, 100) < DropPercent)
        main.GetDropManager().Drop(_item->Clone(), worldPos, false, true);
    Dispose();
}

void BaseProjectile::Dispose()
{
    // Leaving the world and the end of a flight can both lead here; the check keeps one projectile
    // from entering the pool twice.
    if (Disposed())
        return;
    LeavePlay();
    ReturnToPool();
}

void BaseProjectile::LeavePlay()
{
    // Disabling the controller stops the flight before the controller and the entity are disposed
    // of.
    _controller->Disable();
    _controller->Dispose();
    Entity::Dispose();
}

Bounds BaseProjectile::GetBounds() const
{
    return {TrPosition() + Math::Rotated(_boundOffset, TrRotation()), Settings().size};
}

const ProjectileProperties& BaseProjectile::Ammo() const
{
    return _item->Properties().projectile;
}

void BaseProjectile::UpdateStaticLight(Vector4 light)
{
    _controller->UpdateStaticLight(light);
}

} // namespace Quorvale
