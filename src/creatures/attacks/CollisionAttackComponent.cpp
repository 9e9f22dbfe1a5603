/*
 * Turns lasting contact into spaced hits: each hit is remembered with its time, and a remembered
 * player is skipped until the entry expires.
 */
#include "creatures/attacks/CollisionAttackComponent.h"

#include "creatures/Senses.h"
#include "engine/base/Time.h"
#include "entities/LivingCreature.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

void CollisionAttackComponent::CheckCollisionAndAttack()
{
    const double now = Engine::Time::PreciseNow();
    // Expired entries go before the players are checked, so someone still touching can be hurt
    // again in this same call.
    std::erase_if(_recentCollisions,
                  [](const Collision& hit) { return Engine::Time::HasPassed(hit.time, IntersectCooldownDuration); });
    for (ILivingCreature* player : _creature.GetMainInstance().GetWorld().Players()) {
        const auto isWithPlayer = [player](const Collision& hit) { return hit.player.Get() == player; };
        if (!CanAttack(*player) || std::ranges::any_of(_recentCollisions, isWithPlayer))
            continue;
        // Each player has an entry of their own, so hurting one never delays another.
        _recentCollisions.push_back({player, now});
        _creature.CollissionAttack(*player);
    }
}

bool CollisionAttackComponent::CanAttack(const ILivingCreature& target) const
{
    return IsAlive(&target) && Touching(_creature, target);
}

} // namespace Quorvale
