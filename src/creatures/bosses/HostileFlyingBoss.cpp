/*
 * Ties a flying boss to the fate of its target and records its own death in the world data. The
 * strategy's target changes make it listen to the damage its target takes, which leads to
 * OnTargetDied. AbandonTarget ends the listening and marks the boss's post.
 */
#include "creatures/bosses/HostileFlyingBoss.h"

#include "creatures/Senses.h"
#include "creatures/spawning/BossSpawner.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

void HostileFlyingBoss::Dispose()
{
    // A second call must not mark the post again.
    if (Disposed())
        return;
    AbandonTarget();
    HostileBoss::Dispose();
}

void HostileFlyingBoss::OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died)
{
    if (died) {
        // Any flying boss other than the wyvern is recorded as the dark spirit.
        WorldData& world = GetMainInstance().GetWorld().GetWorldData();
        (GetEntityId() == EntityId::Wyvern ? world.wyvernKilled : world.darkSpiritKilled) = true;
    }
    HostileBoss::OnDamageReceived(attacker, damageType, died);
}

std::unique_ptr<ICreatureActionStrategy> HostileFlyingBoss::GetStrategy()
{
    auto strategy = CreateStrategy();
    strategy->TargetChanged.Subscribe(*this,
                                      [this](ILivingCreature* target, bool found) { OnTargetChanged(target, found); });
    return strategy;
}

void HostileFlyingBoss::OnTargetChanged(ILivingCreature* target, bool found)
{
    if (found) {
        _onTargetDamaged =
            target->StatsController().DamageReceived.Subscribe([this](ILivingCreature*, DamageType, bool died) {
                if (died)
                    OnTargetDied();
            });
    } else if (_onTargetDamaged.IsConnected() && !IsAlive(target)) {
        AbandonTarget();
    }
}

void HostileFlyingBoss::AbandonTarget()
{
    // With the connection gone, a later report that the dead target was lost does nothing in
    // OnTargetChanged.
    _onTargetDamaged.Disconnect();
    BossSpawner::MarkPost(GetMainInstance().GetWorld(), GetEntityId());
}

} // namespace Quorvale
