/*
 * Declares a backpack over an array whose size is fixed at compile time, so slots are emptied but
 * never inserted or erased. Slot numbers given by callers are checked through IsSlot or At.
 */
#pragma once

#include "catalogue/Item.h"
#include "core/Constants.h"
#include "items/IBackpack.h"

#include <array>

namespace Quorvale {

class Backpack : public IBackpack {
public:
    bool IsOpened() const final { return _isOpened; }
    void SetIsOpened(bool opened) final { _isOpened = opened; }
    int Size() const final { return static_cast<int>(_items.size()); }
    std::span<const ItemPtr> Items() const final { return _items; }

    int AddItem(ConstItemPtr item, int count, OriginOfItem origin, int backpackId = AnySlot) override;
    void RemoveItem(ConstItemPtr item, int count, bool considedId) override;
    void UpdateItem(const Item& item) final;
    void SwapItems(int firstSlot, int secondSlot, OriginOfItem origin) final;

    ItemPtr ContainsItem(ItemId itemId) const final;
    int GetItemCount(ItemId itemId) const final;
    int GetItemCount(const ConstItemPtr& item) const final;

private:
    bool IsSlot(int slot) const { return slot >= 0 && slot < Size(); }
    // Gives null both for an empty slot and for a number out of range, AnySlot included; code that
    // must tell them apart asks IsSlot too.
    ItemPtr At(int slot) const;
    int AddToSlot(const Item& item, int count, OriginOfItem origin, int slot);
    int AddNewItem(const Item& item, int count, OriginOfItem origin, int slot);
    // The count is a difference: TakeFromSlot passes a negative one.
    void TopUp(ItemPtr stack, int count, OriginOfItem origin);
    int TakeFromSlot(int slot, int count);
    int GetFreeId() const;

    std::array<ItemPtr, Constants::BackpackSize> _items;
    bool _isOpened = false;
};

} // namespace Quorvale
