/*
 * Manages the worn accessories as single copies in fixed slots, and reports a change with the item
 * that left and the one that came.
 */
#include "player/Accessory.h"

#include "catalogue/Item.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

namespace {

AccessoryType TypeOf(const ItemPtr& item)
{
    return item ? item->Properties().accessory.accessoryType : AccessoryType::None;
}

} // namespace

void Accessory::EquipAccessory(ItemPtr accessory, bool fromSave)
{
    // A null item has type None too, so this return also protects the Clone below. Empty slots
    // count as None for the same reason, which is how the second search finds them.
    if (TypeOf(accessory) == AccessoryType::None)
        return;

    auto slot = std::ranges::find(_accessory, TypeOf(accessory), TypeOf);
    if (slot == _accessory.end())
        slot = std::ranges::find(_accessory, AccessoryType::None, TypeOf);
    if (slot == _accessory.end())
        slot = _accessory.begin();

    const ItemPtr worn = accessory->Clone();
    worn->SetStackCount(1);
    // The slot is already changed when the listeners run.
    AccessoryEquiped.Raise(std::exchange(*slot, worn), worn, fromSave);
}

void Accessory::Disarm(ItemPtr accessory)
{
    if (!accessory)
        return;
    const auto slot =
        std::ranges::find_if(_accessory, [&](const ItemPtr& worn) { return worn && worn->IsSameItem(*accessory); });
    if (slot != _accessory.end())
        AccessoryEquiped.Raise(std::exchange(*slot, nullptr), nullptr, false);
}

} // namespace Quorvale
