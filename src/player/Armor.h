#pragma once

#include "core/Constants.h"
#include "player/IArmor.h"

#include <array>

namespace Quorvale {

class Armor final : public IArmor {
public:
    std::span<const std::shared_ptr<Item>> ArmorItems() const override { return _armor; }
    // A piece of the kind that is already worn changes nothing.
    void EquipArmor(std::shared_ptr<Item> armor, bool fromSave) override;
    void Disarm(std::shared_ptr<Item> armor) override;
    int GetSlotByType(const Item& armor) const override;

private:
    std::array<std::shared_ptr<Item>, Constants::ArmorCount> _armor;
};

} // namespace Quorvale
