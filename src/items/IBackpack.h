#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Event.h"
#include "items/OriginOfItem.h"

#include <span>

namespace Quorvale {

// Numbered slots of item stacks. The item in slot i has BackpackId i. Events are raised after the slots have changed.
class IBackpack {
public:
    static constexpr int AnySlot = -1;

    virtual ~IBackpack() = default;

    virtual bool IsOpened() const = 0;
    virtual void SetIsOpened(bool opened) = 0;
    virtual int Size() const = 0;
    // Null is an empty slot.
    virtual std::span<const ItemPtr> Items() const = 0;

    // Stores a copy of `count` units and answers the last slot used, or -1.
    // Without a slot it tops up stacks of that kind and puts all the rest into the first empty slot; with none empty,
    // the rest is lost (ask Helper::CanSwapCount first). A given slot may be overfilled, but not with another kind.
    virtual int AddItem(ConstItemPtr item, int count, OriginOfItem origin, int backpackId = AnySlot) = 0;
    // Takes from the item's own slot when `considedId`, else from all stacks of its kind, lowest slot first.
    virtual void RemoveItem(ConstItemPtr item, int count, bool considedId) = 0;
    // Gives the stack in the item's slot the item's count, without any of the events below.
    virtual void UpdateItem(const Item& item) = 0;
    // Exchanges two slots, or moves the first one's stack; to AnySlot means as AddItem would place it.
    virtual void SwapItems(int firstSlot, int secondSlot, OriginOfItem origin) = 0;

    // The stack of that kind in the lowest slot, or null.
    virtual ItemPtr ContainsItem(ItemId itemId) const = 0;
    virtual int GetItemCount(ItemId itemId) const = 0;
    virtual int GetItemCount(const ConstItemPtr& item) const = 0;
    int ItemAvailable(ItemId itemId) const { return GetItemCount(itemId); }

    Engine::Event<const ItemPtr&, OriginOfItem> ItemAdded;   // into an empty slot
    Engine::Event<const ItemPtr&, OriginOfItem> ItemUpdated; // a stack's count changed
    Engine::Event<const ItemPtr&> ItemRemoved;               // it keeps its last count and slot number
    // The stacks as they were before the swap; null for an empty slot.
    Engine::Event<const ItemPtr&, const ItemPtr&> ItemsSwaped;
};

} // namespace Quorvale
