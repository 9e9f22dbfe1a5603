/*
 * Times a creature's attacks in ticks and carries out the ranged ones. Attack stamps the cooldown
 * and passes the target to Execute, which each behaviour fills in. The ranged one hands the
 * controller a callback that aims and launches the projectile later. Sight, aim and launch all
 * start from Eye, which the ranged behaviour moves from the body's centre to the attack point.
 */
#include "creatures/attacks/AttackBehaviour.h"

#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/kinds/HostileEntity.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "engine/base/Log.h"
#include "world/IWorld.h"

#include <cmath>

namespace Quorvale {

bool AttackBehaviour::IsAttackInCoolDown() const
{
    // With a cooldown of 20, an attack at tick 100 blocks others through tick 119 and allows one
    // at 120.
    return CurrentTick(_entity.GetMainInstance()) - _lastAttackTime < _entity.GetAttackSettings().attackCooldown;
}

void AttackBehaviour::Attack(ILivingCreature& target)
{
    // The cooldown runs from the request, even if no projectile comes of it.
    _lastAttackTime = CurrentTick(_entity.GetMainInstance());
    Execute(target);
}

bool AttackBehaviour::CanSeeTarget(const ILivingCreature& target) const
{
    const AttackSettings& attack = _entity.GetAttackSettings();
    // A flier may see as far as it chases, a walker only as far as its attack is effective.
    const float range = _entity.GetMovementBaseData().isFlying ? attack.maxChaseDistance : attack.effectiveAttackRange;
    return _entity.GetMainInstance().GetWorld().CanSeeTarget(Helper::ToV2i(Eye()), CenterCell(target), range);
}

Vector2 AttackBehaviour::Eye() const
{
    return Center(_entity);
}

// Being asked is a fault of the kind's make-up (a ranged chase without a ranged attack): said, and nothing done.
void DefaultAttackBehaviour::Execute(ILivingCreature& target)
{
    Log::Error("{} hurts by touch alone, yet its chase asked it to attack {}", Attacker().GetEntityId(),
               target.GetEntityId());
}

float RangedAttackBehaviour::GetVelocity(const Item* weapon, const Item& ammo)
{
    return ammo.Properties().projectile.velocity + (weapon ? weapon->Properties().weapon.velocity : 0);
}

Vector2 RangedAttackBehaviour::TakeAim(const Item& ammo, Vector2 target) const
{
    const float velocity = GetVelocity(Attacker().ItemInHand().get(), ammo);
    // The velocity is a divisor below, so zero or less must leave here with the plain target.
    if (ammo.Properties().projectile.trajectory == ProjectileTrajectory::Straight || velocity <= 0)
        return target;

    // The drop over this distance, spread evenly over the real one.
    constexpr float ZeroedAt = 8;
    const float time = ZeroedAt / (Constants::ProjectileSpeedMultiplayer * velocity);
    // Lift is height per unit of sideways distance: a target 16 away is aimed at twice as high
    // above itself as one 8 away.
    const float lift = Constants::Gravity * std::sqrt(0.5f * time * time * time) / ZeroedAt;
    return {target.x, target.y + std::abs(target.x - Eye().x) * lift};
}

void RangedAttackBehaviour::Execute(ILivingCreature& target)
{
    // The callback may run after the target is gone, hence the handle. Ammunition is looked up
    // only then, and without it nothing is thrown.
    Attacker().GetLivingCreatureController().Attack(target, [this, target = Engine::Handle(&target)] {
        if (const Item* ammo = Attacker().AmmoForShot(); ammo && target)
            ThrowProjectile(TakeAim(*ammo, Center(*target)), *ammo);
    });
}

Vector2 RangedAttackBehaviour::Eye() const
{
    return Attacker().GetLivingCreatureController().AttackPoint();
}

void RangedAttackBehaviour::ThrowProjectile(Vector2 worldPos, const Item& ammo)
{
    BaseProjectile::Launch(Attacker().GetMainInstance(), Attacker(), ammo.GetItemId(), Eye(),
                           GetVelocity(Attacker().ItemInHand().get(), ammo), Math::AngleOf(worldPos - Eye()));
}

} // namespace Quorvale
