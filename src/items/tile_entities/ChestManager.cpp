/*
 * Admits only chests to the registry: a new one is built from its cell and tile id and then takes
 * the same checked path as an existing one.
 */
#include "items/tile_entities/ChestManager.h"

#include "engine/base/Log.h"
#include "items/tile_entities/Chest.h"

namespace Quorvale {

bool ChestManager::RegisterEntity(Vector2i worldPos, ItemId tileId)
{
    return RegisterEntity(std::make_shared<Chest>(worldPos, tileId));
}

bool ChestManager::RegisterEntity(TileEntityPtr entity)
{
    if (!std::dynamic_pointer_cast<Chest>(entity)) {
        Log::Error("RegisterChest: entity is not a chest, entity type - {}", entity->GetItemId());
        return false;
    }
    return BaseTileEntityManager::RegisterEntity(std::move(entity));
}

} // namespace Quorvale
