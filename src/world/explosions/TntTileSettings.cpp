/*
 * Lights the block's fuse with the player as causer; Use answers true even where there is no chunk
 * and nothing was lit.
 */
#include "world/explosions/TntTileSettings.h"

#include "core/IMainInstance.h"
#include "world/IWorld.h"
#include "world/explosions/ExplosionManager.h"

namespace Quorvale {

bool TntTileSettings::Use(IPlayer& player, Vector2i worldPos, TileData, IMainInstance& mainInstance) const
{
    if (mainInstance.GetWorld().GetChunk(worldPos))
        mainInstance.GetExplosionManager().FuseTnt(worldPos, &player, ExplosionManager::TntPower);
    return true;
}

} // namespace Quorvale
