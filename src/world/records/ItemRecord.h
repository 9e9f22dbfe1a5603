#pragma once

#include "catalogue/ids/ItemId.h"

#include <memory>

namespace Quorvale {

class Item;

// One saved stack.
struct ItemRecord {
    ItemId itemId = ItemId::Air;
    int stackCount = 0;
    // Saved as one byte, so "no slot" (-1) reads back as 255. Whoever fills a container
    // gives a stack whose slot is out of range the first free one.
    int backpackId = -1;

    static ItemRecord Of(const Item& item);
    // A fresh catalogue item with this count and slot; null, and logged, for an id the catalogue lacks.
    std::shared_ptr<Item> ToItem() const;

    bool operator==(const ItemRecord&) const = default;
};

} // namespace Quorvale
