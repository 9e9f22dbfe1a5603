#pragma once

#include "items/tile_entities/BaseTileEntityManager.h"

namespace Quorvale {

// Lets every door look at a player who enters another cell.
class DoorManager final : public BaseTileEntityManager {
public:
    explicit DoorManager(IMainInstance& mainInstance);

    // Both take the door's id from the cell. The first always registers it closed.
    bool RegisterEntity(Vector2i worldPos, ItemId tileId) override;
    bool RegisterEntity(Vector2i worldPos, bool isClosed);
    bool RegisterEntity(TileEntityPtr entity) override;

private:
    void OnPlayerMoved(Vector2i playerPos);
};

} // namespace Quorvale
