/*
 * Joins a backpack's storage to a lockable tile entity, and remembers the item id it was built
 * with.
 */
#pragma once

#include "items/Backpack.h"
#include "items/tile_entities/LockableTileEntity.h"

namespace Quorvale {

static_assert(Constants::ChestSize == Constants::BackpackSize, "A chest keeps its items as a backpack does");

// Raises Changed after every AddItem and RemoveItem.
class Chest final : public Backpack, public LockableTileEntity {
public:
    Chest(Vector2i worldPos, ItemId itemId) : LockableTileEntity(worldPos), _itemId(itemId) {}

    ItemId GetItemId() const override { return _itemId; }

    // Default arguments are not inherited by an override, so calls made through a Chest take
    // AnySlot from here.
    int AddItem(ConstItemPtr item, int count, OriginOfItem origin, int backpackId = AnySlot) override;
    void RemoveItem(ConstItemPtr item, int count, bool considedId) override;

private:
    ItemId _itemId;
};

} // namespace Quorvale
