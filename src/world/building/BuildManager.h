/*
 * Declares the manager that changes world cells and tests them for creatures in the way. It holds
 * only a reference to the main instance, which must outlive it, and keeps nothing from one call to
 * the next.
 */
#pragma once

#include "world/IBuildManager.h"

namespace Quorvale {

class IMainInstance;

// The rules themselves are in Placer and Destroyer, one of which is made for each operation.
class BuildManager final : public IBuildManager {
public:
    explicit BuildManager(IMainInstance& mainInstance) : _mainInstance(mainInstance) {}

    bool Build(IPlayer* player, MoveDirection buildDirection, Vector2i worldPos, TileData tileData,
               bool updateTileEntity, bool updateRender, bool ignoreEntity) override;
    bool Destroy(IPlayer* player, bool drop, Vector2i worldPos, bool updateTileEntity, bool updateRender,
                 ChunkletLayer layer) override;
    // right and left are the depths to take from the side cells; worldPos itself is emptied.
    bool ScoopLiquid(IPlayer* player, Vector2i worldPos, int right, int left, bool updateRender) override;
    bool CanBuildOverEntity(std::span<const Vector2i> cells, Vector2i worldPos) const override;
    bool UpdateBrickStyle(IPlayer* player, Vector2i worldPos, BrickStyle brickStyle) override;

private:
    IMainInstance& _mainInstance;
};

} // namespace Quorvale
