/*
 * Shoots arrows as its ordinary attack and a fan of them as its ultimate. UltimateAttack stamps
 * the time and completes at once, while the clip's event later starts ShootFan as a routine. The
 * stamp holds back ordinary attacks for a while, and cancelling the ultimate ends the routine
 * along with it.
 */
#include "creatures/bosses/MegaSkeleton.h"

#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/actions/BossChases.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "creatures/strategies/HostileStrategies.h"
#include "world/explosions/ExplosionManager.h"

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

} // namespace

bool MegaSkeleton::CanAttack()
{
    // After an ultimate at tick 100, ordinary attacks are possible again from tick 146.
    return HostileBoss::CanAttack() && TicksSinceUltimate() > TicksFromUltimateToAttack;
}

void MegaSkeleton::UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete)
{
    HostileBoss::UltimateAttack(target, attackPosition, std::move(onComplete));
    PlayUltimate(target, [this](ILivingCreature& aim) {
        StopUltimateClip();
        // The routine belongs to the ultimate's life, so a cancel stops the arrows not yet shot.
        StartRoutine(Ultimate(), ShootFan(aim.TrPosition().x));
    });
}

Engine::Routine MegaSkeleton::ShootFan(float targetX)
{
    const Item* ammo = AmmoForShot();
    if (!ammo)
        co_return;
    IMainInstance& main = GetMainInstance();
    const float offset = targetX - Center(*this).x;
    const float lean = std::min(std::abs(offset) / FanReach, 1.0f) * std::sin(FanMostLean * Math::Deg2Rad);
    // A target straight above or below gives a middle of 90 degrees, with arrows from 100 down to
    // 82. At 48 tiles or more the middle is 70, with arrows from 80 down to 62.
    const float first = Math::Rad2Deg * std::acos(lean) + FanStep * FanArrows / 2;
    const float power = RangedAttackBehaviour::GetVelocity(ItemInHand().get(), *ammo) * FanPower;
    const BaseProjectile::HitAction explode = [&main](Vector2 position, ILivingCreature* creature) {
        // Only an arrow that ends without hitting a creature explodes.
        if (!creature)
            main.GetExplosionManager().ActivateController().Explosion(position, ArrowBlastPower, false, nullptr);
    };

    for (int arrow = 0; arrow < FanArrows; ++arrow) {
        const float angle = first - FanStep * static_cast<float>(arrow);
        // For a target on the left the angle is mirrored, so 80 becomes 100. Just the fourth and
        // fifth arrows carry the blast.
        BaseProjectile::Launch(main, *this, ammo->GetItemId(), Center(*this), power, offset >= 0 ? angle : 180 - angle,
                               arrow == 3 || arrow == 4 ? explode : nullptr);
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

} // namespace Quorvale
