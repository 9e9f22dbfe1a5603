/*
 * Adds the boss to the world's list after the base spawn, unless that spawn has already disposed
 * of it.
 */
#include "creatures/bosses/HostileWalkingBoss.h"

#include "core/IMainInstance.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

void HostileWalkingBoss::Spawn(Vector2i cell, bool serialize)
{
    HostileBoss::Spawn(cell, serialize);
    if (!Disposed())
        GetMainInstance().GetWorld().GetWorldData().AddBoss(GetEntityId());
}

} // namespace Quorvale
