/*
 * Turns an item into its saved form and back: the id picks a clone from the catalogue, and the
 * count and slot are then set on that clone.
 */
#include "world/records/ItemRecord.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "engine/base/Log.h"

namespace Quorvale {

ItemRecord ItemRecord::Of(const Item& item)
{
    return {item.GetItemId(), item.StackCount(), item.BackpackId()};
}

std::shared_ptr<Item> ItemRecord::ToItem() const
{
    ItemPtr item = ItemSet::GetItemClone(itemId);
    if (!item) {
        Log::Error("A saved stack of {} is left out: there is no such item", itemId);
        return nullptr;
    }
    item->SetStackCount(stackCount);
    item->SetBackpackId(backpackId);
    return item;
}

} // namespace Quorvale
