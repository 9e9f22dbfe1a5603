#pragma once

#include "core/Constants.h"
#include "player/IAccessory.h"

#include <array>

namespace Quorvale {

class Accessory final : public IAccessory {
public:
    std::span<const ItemPtr> AccessoryItems() const override { return _accessory; }
    // Takes the place of one of its type, else the first empty slot, else the first slot.
    void EquipAccessory(ItemPtr accessory, bool fromSave) override;
    void Disarm(ItemPtr accessory) override;

private:
    std::array<ItemPtr, Constants::AccessoryCount> _accessory;
};

} // namespace Quorvale
