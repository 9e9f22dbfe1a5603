/*
 * Gives a slime boss a chance to drop a small forest slime whenever damage reaches it, and a
 * walking strategy built on ChaseSlimeAction. The base class handles the damage first and the roll
 * for shedding comes after it.
 */
#include "creatures/bosses/MegaSlime.h"

#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "creatures/actions/SlimeActions.h"
#include "creatures/spawning/ISpawnManager.h"
#include "creatures/strategies/HostileStrategies.h"

namespace Quorvale {

namespace {

constexpr int SheddingPercent = 29;

} // namespace

void MegaSlime::ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                              float force)
{
    const Vector2i cell = CurrentPosWorld(); // a killing hit takes the boss out of the world
    HostileBoss::ReceiveDamage(attacker, hitDirection, damageType, damage, force);
    // With 29 the bar stands at 71, so a roll of 70 sheds nothing and a roll of 71 does.
    if (RandomManager::Next(0, 100) >= 100 - SheddingPercent)
        GetMainInstance().GetSpawnManager().SpawnEntity(EntityId::SlimeForest, cell, false);
}

std::unique_ptr<ICreatureActionStrategy> MegaSlime::GetStrategy()
{
    return std::make_unique<HostileWalkingStrategy<ChaseSlimeAction>>(*this);
}

} // namespace Quorvale
