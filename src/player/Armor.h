#pragma once

#include "core/Constants.h"
#include "player/IArmor.h"

#include <array>

namespace Quorvale {

class Armor final : public IArmor {
public:
    std::span<const ItemPtr> ArmorItems() const override { return _armor; }
    // A piece of the kind that is already worn changes nothing.
    void EquipArmor(ItemPtr armor, bool fromSave) override;
    void Disarm(ItemPtr armor) override;
    int GetSlotByType(const Item& armor) const override;

private:
    std::array<ItemPtr, Constants::ArmorCount> _armor;
};

} // namespace Quorvale
