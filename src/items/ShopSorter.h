#pragma once

#include "catalogue/ItemPtr.h"

#include <cstdint>
#include <vector>

namespace Quorvale {

// What the two traders offer, cheapest first. The entries are the catalogue's own prototypes.
namespace ShopSorter {

// The guide's stock in the current world today: one priced item of each group, and torches.
std::vector<ConstItemPtr> GetRotationItems();
std::vector<ConstItemPtr> GetRotationItems(std::int64_t worldSeed, std::int64_t worldId, std::int64_t ticks);

// The groups that the guide's stock is drawn from.
std::vector<std::vector<ConstItemPtr>> RotationGroups();

// The potion seller's stock.
std::vector<ConstItemPtr> GetPotions();

} // namespace ShopSorter

} // namespace Quorvale
