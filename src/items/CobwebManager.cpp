#include "items/CobwebManager.h"

#include "core/IMainInstance.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

namespace Quorvale {

void CobwebManager::MovementInCobweb(Vector2i worldPos)
{
    if (++_passes[worldPos] <= MaxCobwebIteractions)
        return;
    _passes.erase(worldPos);
    // Passes are also counted at the mover's corner, which may lie in any kind of cell.
    if (_mainInstance.GetWorld().GetTileData(worldPos).tileId == ItemId::Cobweb)
        _mainInstance.GetBuildManager().Destroy(nullptr, true, worldPos, true, true, ChunkletLayer::Main);
}

} // namespace Quorvale
