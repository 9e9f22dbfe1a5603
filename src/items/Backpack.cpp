/*
 * Stores, merges, removes and swaps item stacks in a fixed row of slots. Additions end either in
 * TopUp, which raises the count of a stack already there, or in AddNewItem, which puts a clone
 * into an empty slot. Removals go through TakeFromSlot, and a swap is built from whole removals
 * followed by additions. Events come after the change, so a listener already sees the new
 * contents.
 */
#include "items/Backpack.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

int Backpack::AddItem(ConstItemPtr item, int count, OriginOfItem origin, int backpackId)
{
    if (!item || count < 0)
        return -1;
    if (backpackId != AnySlot)
        return AddToSlot(*item, count, origin, backpackId);

    for (int slot = 0; slot < Size(); ++slot) {
        const ItemPtr stack = At(slot);
        // A stack at or over its maximum is passed over, which keeps the room computed below
        // positive.
        if (!stack || !stack->IsSameItem(*item) || stack->StackCount() >= stack->MaxStackCount())
            continue;
        // With a maximum of 100, a stack of 95 and 8 units to add, 5 go in here and 3 carry on to
        // later slots.
        const int added = std::min(count, stack->MaxStackCount() - stack->StackCount());
        TopUp(stack, added, origin);
        count -= added;
        if (count == 0)
            return slot;
    }
    // With no empty slot GetFreeId gives -1, which AddNewItem rejects, so the answer is -1 even
    // when some units were topped up above.
    return AddNewItem(*item, count, origin, GetFreeId());
}

int Backpack::AddToSlot(const Item& item, int count, OriginOfItem origin, int slot)
{
    const ItemPtr stack = At(slot);
    if (!stack)
        return AddNewItem(item, count, origin, slot);
    // Subtracting count from the limit avoids the overflow that adding the two counts could cause.
    if (!stack->IsSameItem(item) || stack->StackCount() > std::numeric_limits<int>::max() - count)
        return -1;
    TopUp(stack, count, origin);
    return slot;
}

int Backpack::AddNewItem(const Item& item, int count, OriginOfItem origin, int slot)
{
    if (count <= 0 || !IsSlot(slot))
        return -1;
    const ItemPtr stack = item.Clone();
    stack->SetStackCount(count);
    stack->SetBackpackId(slot);
    _items[slot] = stack;
    ItemAdded.Raise(stack, origin);
    return slot;
}

void Backpack::TopUp(ItemPtr stack, int count, OriginOfItem origin)
{
    stack->SetStackCount(stack->StackCount() + count);
    ItemUpdated.Raise(stack, origin);
}

void Backpack::RemoveItem(ConstItemPtr item, int count, bool considedId)
{
    if (!item || count <= 0)
        return;
    if (considedId) {
        TakeFromSlot(item->BackpackId(), count);
        return;
    }
    // Taking 50 from stacks of 40 and 30 clears the first, leaves 10 to take and ends with 20 in
    // the second.
    for (int slot = 0; slot < Size() && count > 0; ++slot) {
        if (_items[slot] && _items[slot]->IsSameItem(*item))
            count -= TakeFromSlot(slot, count);
    }
}

// Answers how many units were there to take.
int Backpack::TakeFromSlot(int slot, int count)
{
    const ItemPtr stack = At(slot);
    if (!stack)
        return 0;
    const int held = stack->StackCount();
    if (count < held) {
        TopUp(stack, -count, OriginOfItem::Backpack);
        return count;
    }
    // The local pointer still holds the stack, so listeners receive it after the slot is cleared.
    _items[slot].reset();
    ItemRemoved.Raise(stack);
    return held;
}

void Backpack::UpdateItem(const Item& item)
{
    if (const ItemPtr stack = At(item.BackpackId()); stack && stack->IsSameItem(item))
        stack->SetStackCount(item.StackCount());
}

void Backpack::SwapItems(int firstSlot, int secondSlot, OriginOfItem origin)
{
    if (firstSlot == secondSlot || (secondSlot != AnySlot && !IsSlot(secondSlot)))
        return;
    const ItemPtr first = At(firstSlot);
    const ItemPtr second = At(secondSlot);
    if (first) {
        // Both slots are emptied before either is filled; otherwise AddToSlot would merge equal
        // kinds and refuse different ones.
        RemoveItem(first, first->StackCount(), true);
        if (second)
            RemoveItem(second, second->StackCount(), true);
        AddItem(first, first->StackCount(), origin, secondSlot);
        if (second)
            AddItem(second, second->StackCount(), origin, firstSlot);
    }
    ItemsSwaped.Raise(first, second);
}

ItemPtr Backpack::ContainsItem(ItemId itemId) const
{
    const auto found =
        std::ranges::find_if(_items, [&](const ItemPtr& stack) { return stack && stack->GetItemId() == itemId; });
    return found != _items.end() ? *found : nullptr;
}

int Backpack::GetItemCount(ItemId itemId) const
{
    // Slots may be overfilled, so the sum is kept in 64 bits and capped at the largest int.
    std::int64_t total = 0;
    for (const ItemPtr& stack : _items) {
        if (stack && stack->GetItemId() == itemId)
            total += stack->StackCount();
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

int Backpack::GetItemCount(const ConstItemPtr& item) const
{
    return item ? GetItemCount(item->GetItemId()) : 0;
}

ItemPtr Backpack::At(int slot) const
{
    return IsSlot(slot) ? _items[slot] : nullptr;
}

int Backpack::GetFreeId() const
{
    const auto found = std::ranges::find(_items, ItemPtr());
    return found != _items.end() ? static_cast<int>(found - _items.begin()) : -1;
}

} // namespace Quorvale
