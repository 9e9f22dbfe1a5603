/*
 * Passes both operations to Backpack first and raises Changed afterwards, so a listener that reads
 * the chest finds the new contents.
 */
#include "items/tile_entities/Chest.h"

namespace Quorvale {

int Chest::AddItem(ConstItemPtr item, int count, OriginOfItem origin, int backpackId)
{
    const int slot = Backpack::AddItem(std::move(item), count, origin, backpackId);
    Changed.Raise({WorldPos()});
    return slot;
}

void Chest::RemoveItem(ConstItemPtr item, int count, bool considedId)
{
    Backpack::RemoveItem(std::move(item), count, considedId);
    Changed.Raise({WorldPos()});
}

} // namespace Quorvale
