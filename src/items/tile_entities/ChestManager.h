#pragma once

#include "catalogue/ItemPtr.h"
#include "items/tile_entities/BaseTileEntityManager.h"
#include "world/TileData.h"

namespace Quorvale {

class ChestManager final : public BaseTileEntityManager {
public:
    using BaseTileEntityManager::BaseTileEntityManager;

    bool RegisterEntity(Vector2i worldPos, ItemId tileId) override;
    bool RegisterEntity(TileEntityPtr entity) override;

    // What a chest of a new world holds at that depth: a roll of common goods and one rare find. Nothing in space.
    static std::vector<ItemPtr> GetLoot(WorldLayer layer);
};

} // namespace Quorvale
