#pragma once

#include "catalogue/ItemProperties.h"
#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Event.h"

#include <string>

namespace Quorvale {

// One stack of one kind of thing. Only its count and its slot ever change. Make one with ItemSet::GetItemClone.
class Item final {
public:
    Item(ItemId itemId, int stackCount, int maxStackCount, const ItemProperties& properties, ItemCategory category,
         int buyPrice, Rarity rarity);

    // The same stack in the same slot, without the subscribers.
    ItemPtr Clone() const;

    ItemId GetItemId() const { return _itemId; }
    ItemCategory GetItemCategory() const { return _category; }
    Rarity GetRarity() const { return _rarity; }
    const ItemProperties& Properties() const { return _properties; }
    int MaxStackCount() const { return _maxStackCount; }
    int BuyPrice() const { return _buyPrice; }
    int SellPrice() const;

    int StackCount() const { return _stackCount; }
    // Not limited to the maximum stack.
    void SetStackCount(int count);

    // The slot that holds the item, or -1.
    int BackpackId() const { return _backpackId; }
    void SetBackpackId(int slot) { _backpackId = slot; }

    // In the current language; name and description stand on separate lines.
    std::string GetDescription(bool includeName, bool includeDescription) const;
    bool IsSameItem(const Item& other) const { return _itemId == other._itemId; }

    // Raised by every SetStackCount, also one that changes nothing.
    Engine::Event<Item&> StackCountChanged;

private:
    ItemId _itemId;
    ItemCategory _category;
    Rarity _rarity;
    int _stackCount;
    int _maxStackCount;
    int _backpackId = -1;
    int _buyPrice;
    ItemProperties _properties;
};

} // namespace Quorvale
