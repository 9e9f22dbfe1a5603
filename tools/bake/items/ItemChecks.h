#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Refuses item tables with a bad row, and tables that lack an item which a recipe, a drop, some loot or the shop needs.
// Also refuses a recipe that no player could ever craft. Leaves the tables loaded in ItemSet.
void CheckItems(const Context& context);

// Fills ItemSet from the tables in `folder`, refusing a bad row.
void LoadItemTables(const Path& folder);

} // namespace Quorvale::Bake
