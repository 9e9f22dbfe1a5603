// The part of PlayerController that stabs, thrusts, swings, shoots and throws. Angles are degrees from +x.
#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/Utils.h"
#include "creatures/projectiles/Boomerang.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/Scenes.h"
#include "entities/EntityHelper.h"
#include "items/IBackpack.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "player/views/PlayerGO.h"
#include "rendering/particles/ParticleManager.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

namespace {

// The three reaches are in world units along a ray: the stab's from its lowered starting point,
// the spear's from the hand, the swing's from the centre of the body.
constexpr float StabReach = 2;
constexpr float StabSeconds = 0.1f;
constexpr float SpearReach = 2.5f; // drawn back; one more at full stretch
constexpr float SwingReach = 2.5f;
constexpr float SwingStart = 110; // facing right: just behind the head
constexpr float SwingArc = 180;
// Degrees between two rays of a swing. At a reach of 2.5 their ends lie about 0.09 apart, so
// little slips between them.
constexpr float SwingCheckStep = 2;

// Weapons other than the bow and the snow cannon match no ammo, so HasAmmo finds nothing for them.
bool IsAmmoFor(WeaponType weapon, ItemId ammo)
{
    return weapon == WeaponType::Bow ? EnumHelper::IsArrow(ammo)
                                     : weapon == WeaponType::SnowCannon && ammo == ItemId::Snowball;
}

float HeadingOf(Vector2 direction)
{
    return Utils::ClampAngleTo360(Math::AngleOf(direction));
}

} // namespace

// Not a mere question: a true answer also stamps the use and so starts the next wait. Ask it once
// per use, after the conditions that must not cost the player a wait. A refusal, whether for time
// or for a boomerang still in flight, leaves the stamp as it was.
bool PlayerController::CanUse()
{
    const ItemPtr& item = _player.ItemInHand();
    const double now = Engine::Time::PreciseNow();
    // The times are subtracted as doubles and only the small difference is narrowed; narrowing
    // first would lose fractions of a second once the clock has run long.
    if (!item || static_cast<float>(now - _lastUseTime) < item->Properties().UseSeconds())
        return false;
    if (item->Properties().projectile.projectileType == ProjectileType::Boomerang && _boomerangInFlight &&
        _boomerangInFlight->IsInFlight())
        return false;
    _lastUseTime = now;
    return true;
}

float PlayerController::SecondsToNextUse() const
{
    const ItemPtr& item = _player.ItemInHand();
    if (!item)
        return 0;
    const auto since = static_cast<float>(Engine::Time::PreciseNow() - _lastUseTime);
    // With a use time of 0.5 s, 0.2 s after the last use gives 0.3, and 0.7 s after it gives 0
    // rather than a negative wait. A boomerang in flight is not counted here, though CanUse
    // refuses for it.
    return std::max(0.0f, item->Properties().UseSeconds() - since);
}

bool PlayerController::CanAttack() const
{
    return _state != State::Shoot || HasAmmo();
}

// A swing needs no use of its own: it lasts the item's use time.
void PlayerController::ProcessAttack(Vector2 direction, Vector2 worldPoint)
{
    const ItemPtr item = _player.ItemInHand();
    // While an attack runs, further requests are dropped, so the list of creatures it has already
    // struck is not cleared halfway through.
    if (!item || _meleeTask.IsRunning())
        return;
    // CheckHit runs many times in one thrust or swing; this list lets each creature be struck once
    // per attack.
    _attackedCreatures.clear();

    const WeaponProperties& weapon = item->Properties().weapon;
    const auto start = [this](Engine::Routine attack) {
        _meleeTask = Engine::StartRoutine(_player, std::move(attack));
    };
    if (weapon.weaponType == WeaponType::Shortsword) {
        if (CanUse())
            start(TouchAttackCor(direction.x));
    } else if (weapon.weaponType == WeaponType::Spear) {
        // The aim runs from the hand to the point, not along the given direction, and is fixed
        // here for the whole thrust.
        if (CanUse())
            start(SpearAttackCor(HeadingOf(worldPoint - HandPosition()), weapon.velocity));
    } else {
        start(SwingAttackCor(direction.x, item->Properties().UseSeconds()));
    }
}

// Gathered once when an attack begins, so a creature that comes near later is not struck by it.
// The entries are handles that CheckHit tests again, since a target may vanish between frames.
PlayerController::Targets PlayerController::NearbyTargets() const
{
    using enum EntityBehavior;
    const auto nearby = World().GetNearbyEntities(_player.OccupiedChunk(), {Peaceful, Hostile, Boss});
    return {nearby.begin(), nearby.end()};
}

Engine::Routine PlayerController::TouchAttackCor(float directionX)
{
    CheckHit(directionX > 0 ? 0 : 180, StabReach, {0, -0.5f}, NearbyTargets());
    // The blow has already fallen; the wait only keeps the task running, which holds off the next
    // attack.
    co_await Engine::Seconds{StabSeconds};
}

// Out for the first half of the time, and back.
Engine::Routine PlayerController::SpearAttackCor(float angle, float speed)
{
    const Targets targets = NearbyTargets();
    // The thrust takes 1 / speed seconds. A speed of zero would never advance t, hence the test.
    // The reach is 3 at t = 0.25, 3.5 at 0.5 and 3 again at 0.75, and the hand's position is read
    // afresh each frame.
    for (float t = 0; t <= 1 && speed > 0; t += speed * Engine::Time::Delta()) {
        if (const float stretch = std::min(t, 1 - t); stretch > 0)
            CheckHit(angle, SpearReach + 2 * stretch, HandPosition() - Center(), targets);
        co_await Engine::NextFrame{};
    }
}

// From above the head, through straight ahead, to below the feet.
Engine::Routine PlayerController::SwingAttackCor(float directionX, float seconds)
{
    const Targets targets = NearbyTargets();
    for (float swept = 0; swept <= SwingArc;) {
        const float from = swept;
        swept += SwingArc / seconds * Engine::Time::Delta();
        // A frame checks the whole arc it covered, so a slow one skips no angle. With a use time
        // of 0.5 s, a frame of 0.02 s sweeps 7.2 degrees and checks 0, 2, 4 and 6; the next starts
        // at 7.2. The extra step in the limit lets the end of the arc be checked too.
        for (float check = from; check < std::min(swept, SwingArc + SwingCheckStep); check += SwingCheckStep) {
            const float angle = SwingStart - check;
            // Facing right the angle falls from 110 to -70. Facing left it is mirrored, from 70
            // through 180 to 250.
            CheckHit(directionX >= 0 ? angle : 180 - angle, SwingReach, Vector2(0), targets);
        }
        co_await Engine::NextFrame{};
    }
}

// Casts one ray from the body's centre plus the offset. It cuts the nearest plant and strikes the
// creatures that no nearer block covers.
void PlayerController::CheckHit(float angle, float distance, Vector2 offset, const Targets& targets)
{
    const DigHelper::Ray ray{Center() + offset, Math::Rotated({1, 0}, angle)};
    std::vector<ILivingCreature*> living;
    for (const auto& target : targets) {
        if (target)
            living.push_back(target.Get());
    }
    const auto hits = Helper::AABBEntityRaycast(ray.origin, ray.direction, distance, living);

    const auto nearest = [&](DigHelper::Predicate predicate) {
        return _digHelper.AABBGetNearestHit(World(), GetSurroundingController(), distance, ray, predicate);
    };
    // A covering block matters only if a creature was hit, so the search is skipped otherwise.
    // Plants are looked for either way.
    const auto shield = hits.empty() ? std::nullopt : nearest(DigHelper::ColliderPredicate);
    if (const auto plant = nearest(DigHelper::SwingDestroy))
        CutPlant(*plant);

    for (const auto& [creature, hitDistance] : hits) {
        // A block 1.2 away covers a creature hit at 1.8. A covered creature is not recorded, so a
        // later ray of the same attack may still strike it.
        const bool shielded = shield && glm::distance(Center(), shield->boundBox.center) < hitDistance;
        if (shielded ||
            std::ranges::find(_attackedCreatures, creature, &Targets::value_type::Get) != _attackedCreatures.end())
            continue;
        _attackedCreatures.emplace_back(creature);
        _player.Attack(*creature);
    }
}

void PlayerController::CutPlant(const SurroundingBlock& plant)
{
    IMainInstance& mainInstance = GetMainInstance();
    if (mainInstance.GetBuildManager().Destroy(nullptr, true, plant.position, true, true, ChunkletLayer::Main))
        mainInstance.GetParticleManager().ShowTileHit(plant.position.ToVector2(), plant.tileData, ChunkletLayer::Main);
}

// Gives the first match in the backpack's order, or null when there is none or the hand is empty.
ItemPtr PlayerController::HasAmmo() const
{
    const ItemPtr& weapon = _player.ItemInHand();
    for (const ItemPtr& item : _player.GetBackpack()->Items()) {
        if (weapon && item && IsAmmoFor(weapon->Properties().weapon.weaponType, item->GetItemId()))
            return item;
    }
    return nullptr;
}

bool PlayerController::Shoot(Vector2 direction)
{
    // The state is tested first, because CanUse would start the wait even for a call that cannot
    // shoot.
    if (_state != State::Shoot || !CanUse())
        return false;
    const ItemPtr ammo = HasAmmo();
    if (!ammo)
        return false;

    // The projectile is made from the ammo's properties before the item is used up.
    Launch(direction, _player.ItemInHand().get(), *ammo);
    UseUp(ammo);
    return true;
}

bool PlayerController::ThrowProjectile(Vector2 direction)
{
    using enum ProjectileType;

    if (_state != State::Throw || !CanUse())
        return false;

    const ItemPtr item = _player.ItemInHand();
    const ProjectileType type = item->Properties().projectile.projectileType;
    // A boomerang is launched but not used up, so the same item can be thrown again once CanUse
    // allows it.
    const bool isSpent = EnumHelper::IsAnyOf(type, Shuriken, Snowball, ThrowingKnife);
    if (isSpent || type == Boomerang)
        Launch(direction, nullptr, *item);
    if (isSpent)
        UseUp(item);
    return true;
}

// The weapon is null for a throw, and then the item's own velocity is the whole power. A bow of 15
// and an arrow of 10 give 25.
void PlayerController::Launch(Vector2 direction, const Item* weapon, const Item& ammo)
{
    const ProjectileProperties& projectile = ammo.Properties().projectile;
    const float power = projectile.velocity + (weapon ? weapon->Properties().weapon.velocity : 0);
    const float angle = HeadingOf(direction);
    // The view may be absent; the projectile flies all the same.
    if (PlayerGO* view = GetPlayerGO())
        view->Shoot(weapon, angle);
    if (projectile.projectileType == ProjectileType::Boomerang) {
        // The field may still hold an earlier boomerang that is no longer in flight, which is
        // disposed of before the new one takes its place.
        DisposeBoomerang();
        _boomerangInFlight = Boomerang::Throw(GetMainInstance(), _player, ammo.GetItemId(), Center(), power, angle);
    } else {
        BaseProjectile::Launch(GetMainInstance(), _player, ammo.GetItemId(), Center(), power, angle);
    }
}

// Its own hit may be what led here, so its memory stays until the end of the frame.
void PlayerController::DisposeBoomerang()
{
    // The field is emptied first, so a call that comes back here during the disposal finds nothing
    // to dispose of twice.
    if (auto boomerang = std::exchange(_boomerangInFlight, nullptr)) {
        boomerang->Dispose();
        Engine::Retire(std::move(boomerang));
    }
}

} // namespace Quorvale
