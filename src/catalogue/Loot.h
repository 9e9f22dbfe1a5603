#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ItemId.h"

#include <vector>

namespace Quorvale {

struct LootItem {
    ItemId itemId = ItemId::Air;
    LootType lootType = LootType::Common;
    int minCount = 1;
    int maxCount = 1; // inclusive
    float probability = 1;
};

struct LootData {
    std::vector<LootItem> lootItems;
};

namespace Helper {

// Rolls each Common entry on its own and appends what falls. A count of a full stack or more comes as single items.
void GetLoot(const LootData& lootData, std::vector<ItemPtr>& lootItems);

} // namespace Helper

} // namespace Quorvale
