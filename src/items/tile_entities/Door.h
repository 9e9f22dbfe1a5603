#pragma once

#include "catalogue/cells/TileData.h"
#include "items/tile_entities/LockableTileEntity.h"

namespace Quorvale {

class IMainInstance;

// Opens away from a player who comes near and closes when they leave. Its cell is the bottom one at the hinge.
class Door final : public LockableTileEntity {
public:
    // Either of the door's two ids will do.
    Door(Vector2i worldPos, ItemId itemId, bool closed);

    static ItemId GetClosedDoorId(ItemId itemId);
    static ItemId GetOpenedDoorId(ItemId itemId);

    // Called by the registry; the door cannot move before it.
    void Init(IMainInstance& mainInstance) { _mainInstance = &mainInstance; }

    ItemId GetItemId() const override { return _closed ? _closedItemId : _openedItemId; }
    bool IsClosed() const { return _closed; }

    void Interact(Vector2i playerPos);
    // Swings the other way when that side is blocked.
    void OpenDoor(MoveDirection openDirection);
    // An open door stays open while anyone stands in it.
    void Close(MoveDirection openDirection);

private:
    bool FitsOpen(MoveDirection direction) const;
    bool DoorwayIsFree() const;
    void Swing(bool close, MoveDirection direction);

    IMainInstance* _mainInstance = nullptr;
    ItemId _closedItemId;
    ItemId _openedItemId;
    bool _closed;
};

} // namespace Quorvale
