/*
 * Gives bosses the shared machinery of an ultimate: a tick stamp, a clip whose event launches the
 * attack, and a way to cancel both. The event is bound to the current life of _ultimate, so ending
 * that life disarms it. Death and vanishing also strike the boss off the world's list.
 */
#include "creatures/bosses/HostileBoss.h"

#include "creatures/Senses.h"
#include "engine/animation/Rig.h"
#include "entities/views/LivingCreatureGO.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

void HostileBoss::UltimateAttack(ILivingCreature&, Vector2, Completion onComplete)
{
    // The plain version only stamps the time and completes at once.
    _lastAttackTime = CurrentTick(GetMainInstance());
    if (onComplete)
        onComplete();
}

void HostileBoss::CancelUltimate()
{
    // The life ends before the clip stops, so an event that still arrives launches nothing.
    _ultimate.EndLife();
    StopUltimateClip();
}

void HostileBoss::Dispose()
{
    CancelUltimate();
    HostileEntity::Dispose();
}

// Left on the world's list, it could never be called up again.
void HostileBoss::Vanish()
{
    GetMainInstance().GetWorld().GetWorldData().RemoveBoss(GetEntityId());
    UpdatePositionOnMiniMap(CurrentPosWorld(), false);
    HostileEntity::Vanish();
}

void HostileBoss::OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died)
{
    if (died)
        GetMainInstance().GetWorld().GetWorldData().RemoveBoss(GetEntityId());
    HostileEntity::OnDamageReceived(attacker, damageType, died);
}

bool HostileBoss::PlayUltimate(ILivingCreature& target, std::function<void(ILivingCreature&)> launch)
{
    const LivingCreatureGO* view = GetLivingCreatureController().GetEntityGO();
    // Without the clip its event would never come, so the caller learns here that it must finish
    // the attack itself.
    if (!view || !view->GetRig().Data().FindClip("UltAttack"))
        return false;
    GetLivingCreatureController().Ult(
        target, [life = _ultimate.CurrentLife(), target = Engine::Handle(&target), launch = std::move(launch)] {
            // Both can fail between the start of the clip and its event: the ultimate may be
            // cancelled, or the target may be gone.
            if (life.IsAlive() && target)
                launch(*target);
        });
    return true;
}

void HostileBoss::StopUltimateClip()
{
    GetLivingCreatureController().StopUlt();
}

std::int64_t HostileBoss::TicksSinceUltimate() const
{
    return CurrentTick(GetMainInstance()) - _lastAttackTime;
}

} // namespace Quorvale
