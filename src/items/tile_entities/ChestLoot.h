#pragma once

#include "catalogue/Loot.h"
#include "catalogue/cells/WorldLayer.h"

#include <vector>

// What the chests of a new world hold, by their depth. There is nothing for those in space.
namespace Quorvale::ChestLoot {

LootData CommonAt(WorldLayer layer);
LootData RareAt(WorldLayer layer);

// Appends one row of the table, drawn evenly, with a count drawn from the row's range.
void GetRareLoot(const LootData& lootData, std::vector<ItemPtr>& items);
// A roll of the common goods, and one of the rare finds.
std::vector<ItemPtr> Roll(WorldLayer layer);

} // namespace Quorvale::ChestLoot
