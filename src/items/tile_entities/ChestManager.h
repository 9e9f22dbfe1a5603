/*
 * Registry that stores chests alone, leaving lookup and removal to the base class as they are.
 */
#pragma once

#include "items/tile_entities/BaseTileEntityManager.h"

namespace Quorvale {

class ChestManager final : public BaseTileEntityManager {
public:
    using BaseTileEntityManager::BaseTileEntityManager;

    bool RegisterEntity(Vector2i worldPos, ItemId tileId) override;
    bool RegisterEntity(TileEntityPtr entity) override;
};

} // namespace Quorvale
