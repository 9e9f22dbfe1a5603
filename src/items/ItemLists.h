#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemId.h"

#include <span>
#include <vector>

namespace Quorvale {

// The catalogue sorted by use, for the developer tools. A few ids stand twice.
namespace ItemLists {

// Everything that the developer's backpack panel offers.
std::span<const ItemId> AllItemIds();

// One new item of each kind in the group.
std::vector<ItemPtr> GetMainTiles();
std::vector<ItemPtr> GetWallTiles();
std::vector<ItemPtr> GetTools();
std::vector<ItemPtr> GetFurniture();

} // namespace ItemLists

} // namespace Quorvale
