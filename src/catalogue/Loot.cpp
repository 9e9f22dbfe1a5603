/*
 * Rolls a loot list and appends the resulting items, leaving what the vector already holds.
 */
#include "catalogue/Loot.h"

#include "catalogue/ItemSet.h"
#include "core/RandomManager.h"

namespace Quorvale {

void Helper::GetLoot(const LootData& lootData, std::vector<ItemPtr>& lootItems)
{
    for (const LootItem& entry : lootData.lootItems) {
        if (entry.lootType != LootType::Common || RandomManager::NextFloat() > entry.probability)
            continue;
        // The 1 is added so that maxCount itself can be rolled.
        const int count = RandomManager::Next(entry.minCount, entry.maxCount + 1);
        const ConstItemPtr prototype = ItemSet::GetItem(entry.itemId);
        if (count < 1 || !prototype)
            continue;
        if (count < prototype->MaxStackCount()) {
            lootItems.push_back(ItemSet::GetItemClone(entry.itemId, count));
            continue;
        }
        // Each clone is a single piece: a count of 3 with a maximum stack of 1 becomes three
        // items.
        for (int piece = 0; piece < count; ++piece)
            lootItems.push_back(prototype->Clone());
    }
}

} // namespace Quorvale
