/*
 * Follows the movement of each player added to the world and shows every new cell to the
 * registered doors, which decide for themselves whether to swing. Since only doors are admitted,
 * the entities are cast without a check.
 */
#include "items/tile_entities/DoorManager.h"

#include "core/IMainInstance.h"
#include "engine/base/Log.h"
#include "items/tile_entities/Door.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"

namespace Quorvale {

DoorManager::DoorManager(IMainInstance& mainInstance) : BaseTileEntityManager(mainInstance)
{
    mainInstance.GameEjected.Subscribe(*this, [this] { EndLife(); });
    mainInstance.GetWorld().PlayerAdded.Subscribe(*this, [this](IPlayer& player) {
        player.WorldPositionChanhged.Subscribe(*this,
                                               [this](IEntity&, Vector2i, Vector2i cell) { OnPlayerMoved(cell); });
    });
}

bool DoorManager::RegisterEntity(Vector2i worldPos, ItemId)
{
    return RegisterEntity(worldPos, true);
}

bool DoorManager::RegisterEntity(Vector2i worldPos, bool isClosed)
{
    // Read from the world, so the door's tile has to be in place before it is registered.
    const ItemId tileId = MainInstance().GetWorld().GetTileData(worldPos).tileId;
    return RegisterEntity(std::make_shared<Door>(worldPos, tileId, isClosed));
}

bool DoorManager::RegisterEntity(TileEntityPtr entity)
{
    const auto door = std::dynamic_pointer_cast<Door>(entity);
    if (!door)
        return false;
    door->Init(MainInstance());
    return BaseTileEntityManager::RegisterEntity(std::move(entity));
}

void DoorManager::OnPlayerMoved(Vector2i playerPos)
{
    // A std::exception from one door is logged and ends this pass; it does not reach the code that
    // raised the movement event.
    try {
        for (const TileEntityPtr& entity : Entities())
            static_cast<Door&>(*entity).Interact(playerPos);
    } catch (const std::exception& error) {
        Log::Warning("{}", error.what());
    }
}

} // namespace Quorvale
