#pragma once

#include "items/tile_entities/Campfire.h"
#include "items/tile_entities/CampfireManager.h"
#include "items/tile_entities/Chest.h"
#include "items/tile_entities/ChestManager.h"
#include "items/tile_entities/Door.h"
#include "items/tile_entities/DoorManager.h"

#include <array>

namespace Quorvale {

// Routes chests, doors and campfires to their registries. Main thread only.
class TileEntityManager final {
public:
    explicit TileEntityManager(IMainInstance& mainInstance);

    ChestManager& GetChestManager() { return _chests; }
    DoorManager& GetDoorManager() { return _doors; }
    CampfireManager& GetCampfireManager() { return _campfires; }

    // For a freshly built tile, and for an entity read from a save. False for other kinds and for a taken cell.
    bool RegisterTileEntity(ItemId itemId, Vector2i worldBlockPos);
    bool RegisterTileEntity(TileEntityPtr tileEntity);

    void UnregisterTileEntity(TileData block, Vector2i worldBlockPos);
    void UnregisterTileEntities();
    void UnregisterTileEntitiesOnChunk(Vector1i chunkPos);

    // The entity of a tile that must have one: a lost one is logged and made anew.
    std::shared_ptr<Chest> GetChest(Vector2i worldPos, ItemId tileId);
    std::shared_ptr<Door> GetDoor(Vector2i worldPos, ItemId tileId);
    std::shared_ptr<Campfire> GetCampfire(Vector2i worldPos, ItemId tileId);

    // Chests, then doors, then campfires.
    std::vector<TileEntityPtr> GetTileEntitiesByChunkPos(Vector1i chunkPos);

private:
    std::array<BaseTileEntityManager*, 3> Registries() { return {&_chests, &_doors, &_campfires}; }
    BaseTileEntityManager* RegistryFor(ItemId itemId);

    ChestManager _chests;
    DoorManager _doors;
    CampfireManager _campfires;
};

} // namespace Quorvale
