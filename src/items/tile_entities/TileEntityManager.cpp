/*
 * Routes tile entities to one of three registries, for chests, doors and campfires. Registering
 * and unregistering single entities pick the registry from the build manager type in the tile's
 * settings, while the bulk calls go through Registries(). The typed getters go straight to their
 * own registry and try to create an entity that is missing from it.
 */
#include "items/tile_entities/TileEntityManager.h"

#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "engine/base/Log.h"

namespace Quorvale {

namespace {

// An entity made here is like that of a newly built tile: a door counts as closed, a campfire as
// burning, and whatever state the lost one had is not recovered.
template <class T>
std::shared_ptr<T> FindOrRepair(BaseTileEntityManager& registry, Vector2i worldPos, ItemId tileId,
                                std::string_view lost, std::string_view beyondRepair)
{
    if (!registry.GetEntity(worldPos)) {
        Log::Error("{}", lost);
        registry.RegisterEntity(worldPos, tileId);
    }
    // Looked up again because RegisterEntity answers only true or false; if it refused, the result
    // is null, and the caller gets that null back.
    auto entity = std::dynamic_pointer_cast<T>(registry.GetEntity(worldPos));
    if (!entity)
        Log::Error("{}", beyondRepair);
    return entity;
}

} // namespace

TileEntityManager::TileEntityManager(IMainInstance& mainInstance)
    : _chests(mainInstance), _doors(mainInstance), _campfires(mainInstance)
{
}

// Null for tiles that keep no tile entity, so registering them answers false and unregistering
// them does nothing.
BaseTileEntityManager* TileEntityManager::RegistryFor(ItemId itemId)
{
    switch (TileSettingsSet::GetTileSettings(itemId).GetBuildManagerType()) {
    case BuildManagerType::Chest: return &_chests;
    case BuildManagerType::Door: return &_doors;
    case BuildManagerType::Campfire: return &_campfires;
    default: return nullptr;
    }
}

bool TileEntityManager::RegisterTileEntity(ItemId itemId, Vector2i worldBlockPos)
{
    BaseTileEntityManager* registry = RegistryFor(itemId);
    return registry && registry->RegisterEntity(worldBlockPos, itemId);
}

bool TileEntityManager::RegisterTileEntity(TileEntityPtr tileEntity)
{
    BaseTileEntityManager* registry = tileEntity ? RegistryFor(tileEntity->GetItemId()) : nullptr;
    return registry && registry->RegisterEntity(std::move(tileEntity));
}

void TileEntityManager::UnregisterTileEntity(TileData block, Vector2i worldBlockPos)
{
    if (BaseTileEntityManager* registry = RegistryFor(block.tileId))
        registry->UnregisterEntity(worldBlockPos);
}

void TileEntityManager::UnregisterTileEntities()
{
    // Each registry removes through its own UnregisterEntity, so fires are put out on the way and
    // players lose their warmth.
    for (BaseTileEntityManager* registry : Registries())
        registry->UnregisterAllEntity();
}

void TileEntityManager::UnregisterTileEntitiesOnChunk(Vector1i chunkPos)
{
    for (BaseTileEntityManager* registry : Registries())
        registry->UnregisterEntitiesOnChunk(chunkPos);
}

std::shared_ptr<Chest> TileEntityManager::GetChest(Vector2i worldPos, ItemId tileId)
{
    return FindOrRepair<Chest>(_chests, worldPos, tileId, "Сундук-потеряшка!", "Cant fix lost chest!");
}

std::shared_ptr<Door> TileEntityManager::GetDoor(Vector2i worldPos, ItemId tileId)
{
    return FindOrRepair<Door>(_doors, worldPos, tileId, "Дверь-потеряшка!", "Cant fix lost door!");
}

std::shared_ptr<Campfire> TileEntityManager::GetCampfire(Vector2i worldPos, ItemId tileId)
{
    return FindOrRepair<Campfire>(_campfires, worldPos, tileId, "CampfireLightStatic-потеряшка!",
                                  "Cant fix lost campfire!");
}

std::vector<TileEntityPtr> TileEntityManager::GetTileEntitiesByChunkPos(Vector1i chunkPos)
{
    std::vector<TileEntityPtr> entities;
    for (const BaseTileEntityManager* registry : Registries()) {
        // EntitiesOnChunk answers a fresh vector, so moving the pointers out of it leaves the
        // registry as it is.
        for (TileEntityPtr& entity : registry->EntitiesOnChunk(chunkPos))
            entities.push_back(std::move(entity));
    }
    return entities;
}

} // namespace Quorvale
