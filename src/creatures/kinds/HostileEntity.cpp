/*
 * Adds hostility to a peaceful creature: an attack made once at creation, a new strategy at each
 * spawn, a touch attack tried on each update and a retreat when day starts. GetStrategy and
 * MakeAttackBehaviour supply the defaults, which derived kinds replace.
 */
#include "creatures/kinds/HostileEntity.h"

#include "catalogue/ItemSet.h"
#include "creatures/Senses.h"
#include "creatures/actions/WalkingChases.h"
#include "creatures/strategies/HostileStrategies.h"
#include "engine/base/Log.h"
#include "world/light/DayNightTimeManager.h"

namespace Quorvale {

void HostileEntity::Create(IMainInstance& mainInstance, EntityId entityId)
{
    PeacefulEntity::Create(mainInstance, entityId);
    _attackBehaviour = MakeAttackBehaviour();
    // Air means no ammunition: _ammo then stays null, and AmmoForShot logs an error if it is asked
    // for some.
    if (GetAttackSettings().ammo != ItemId::Air)
        _ammo = ItemSet::GetItem(GetAttackSettings().ammo);
}

void HostileEntity::Spawn()
{
    PeacefulEntity::Spawn();
    // The creature may already be disposed of once the base spawn returns. It must not get a
    // strategy or a subscription then.
    if (Disposed())
        return;
    SetActionStrategy(GetStrategy());
    GetMainInstance().GetDayNightManager().DayHasStarted.Subscribe(*this, [this] { OnDayStarted(); });
}

void HostileEntity::Dispose()
{
    // The strategy may be further up the call stack, so it is only silenced. The next spawn replaces it.
    if (ActionStrategy())
        ActionStrategy()->EndLife();
    PeacefulEntity::Dispose();
}

void HostileEntity::OnUpdated()
{
    PeacefulEntity::OnUpdated();
    if (IsInPlay())
        _collisionAttack.CheckCollisionAndAttack();
}

void HostileEntity::CollissionAttack(ILivingCreature& target)
{
    const AttackSettings& attack = GetAttackSettings();
    // The direction points from this creature to the target and keeps its length: centres at (1,
    // 5) and (3, 5) give (2, 0).
    target.ReceiveDamage(this, Center(target) - Center(*this), DamageType::Mob, attack.damage, attack.knockback);
    EntityAttacked.Raise();
}

void HostileEntity::MakeIdle(bool idle)
{
    // Ending idleness builds a fresh strategy, so nothing the earlier one remembered survives.
    if (IsInPlay())
        SetActionStrategy(idle ? std::make_unique<IdleStrategy>(*this) : GetStrategy());
}

void HostileEntity::OnDayStarted()
{
    // Creatures below the surface keep their strategy; a height equal to it counts as surface.
    if (CurrentPosWorld().y >= Constants::Surface)
        SetActionStrategy(std::make_unique<GoFromPlayerStrategy>(*this));
}

void HostileEntity::Vanish()
{
    const Vector2 direction{RandomManager::NextFloat(-1, 1), RandomManager::NextFloat(-1, 1)};
    GetLivingCreatureController().Death(Math::Normalized(direction));
    Dispose();
}

const Item* HostileEntity::AmmoForShot() const
{
    if (!_ammo)
        Log::Error("{} has no ammunition", GetEntityId());
    return _ammo.get();
}

std::unique_ptr<ICreatureActionStrategy> HostileEntity::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseMeleeCreatureAction>>(*this);
}

std::unique_ptr<AttackBehaviour> HostileEntity::MakeAttackBehaviour()
{
    return std::make_unique<DefaultAttackBehaviour>(*this);
}

} // namespace Quorvale
