#pragma once

#include "catalogue/Loot.h"
#include "items/tile_entities/BaseTileEntityManager.h"
#include "world/WorldLayer.h"

namespace Quorvale {

class ChestManager final : public BaseTileEntityManager {
public:
    using BaseTileEntityManager::BaseTileEntityManager;

    bool RegisterEntity(Vector2i worldPos, ItemId tileId) override;
    bool RegisterEntity(TileEntityPtr entity) override;

    // What a chest of a new world holds at that depth: a roll of common goods and one rare find. Nothing in space.
    static std::vector<ItemPtr> GetLoot(WorldLayer layer);
    static LootData CommonLootAt(WorldLayer layer);
    static std::vector<ItemId> RareLootAt(WorldLayer layer);
};

} // namespace Quorvale
