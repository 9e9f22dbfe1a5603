#pragma once

#include "catalogue/ItemProperties.h"
#include "catalogue/ItemPtr.h"
#include "engine/base/CsvTable.h"

#include <span>
#include <string_view>

namespace Quorvale {

// One of the designers' item tables in content/items/.
struct ItemTable {
    std::string_view name;
    ItemProperties (*readProperties)(const Engine::CsvTable::Row& row, int ticksInSecond);

    // In load order.
    static std::span<const ItemTable> All();

    // Throws, naming the row, on a field that cannot be read.
    ItemPtr ReadItem(const Engine::CsvTable::Row& row, int ticksInSecond) const;
};

} // namespace Quorvale
