#pragma once

#include "catalogue/Item.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quorvale {

class AssetBox;

// The catalogue: one prototype for every item. Any thread may read it; it is loaded while no world exists.
namespace ItemSet {

// Answers the CSV text of a table such as "TileDataHolder", or nothing when there is no such table.
using TableSource = std::function<std::optional<std::string>(std::string_view name)>;

// Replaces the catalogue. A missing table is skipped; a malformed one throws, naming the table and the row.
void LoadItems(const TableSource& tables, int ticksInSecond);
void LoadItems(const AssetBox& itemBox);

// The shared prototype, or null when the id is not an item.
ConstItemPtr GetItem(ItemId itemId);

// A new stack whose count is limited to 1..MaxStackCount, or null when the id is not an item.
ItemPtr GetItemClone(ItemId itemId, int count = 1);

// All prototypes in load order.
std::span<const ConstItemPtr> Items();

} // namespace ItemSet

} // namespace Quorvale
