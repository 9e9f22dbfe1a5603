/*
 * Gives a flying boss an ultimate attack that spits a single projectile at the target's centre.
 * UltimateAttack reports completion by one of two ways, depending on whether the clip plays.
 */
#include "creatures/bosses/Wyvern.h"

#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/actions/BossChases.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "creatures/strategies/HostileStrategies.h"

namespace Quorvale {

void Wyvern::UltimateAttack(ILivingCreature& target, Vector2, Completion onComplete)
{
    // The completion is captured by copy because the check below still needs it. Moving it into
    // the callback would leave nothing to call when no clip plays.
    const bool plays = PlayUltimate(target, [this, onComplete](ILivingCreature& aim) {
        StopUltimateClip();
        Spit(aim);
        if (onComplete)
            onComplete();
    });
    if (!plays && onComplete)
        onComplete();
}

void Wyvern::Spit(const ILivingCreature& target)
{
    const Item* ammo = AmmoForShot();
    // Without ammunition there is no shot, yet the caller's completion still runs.
    if (!ammo)
        return;
    const Vector2 mouth = GetLivingCreatureController().AttackPoint();
    BaseProjectile::Launch(GetMainInstance(), *this, ammo->GetItemId(), mouth, ammo->Properties().projectile.velocity,
                           Math::AngleOf(Center(target) - mouth));
}

std::unique_ptr<ICreatureActionStrategy> Wyvern::CreateStrategy()
{
    return std::make_unique<HostileFlyingDungeonGuardStrategy<ChaseWyvernCreatureAction>>(*this);
}

} // namespace Quorvale
