#pragma once

#include "core/Constants.h"
#include "player/IAccessory.h"

#include <array>

namespace Quorvale {

class Accessory final : public IAccessory {
public:
    std::span<const std::shared_ptr<Item>> AccessoryItems() const override { return _accessory; }
    // Takes the place of one of its type, else the first empty slot, else the first slot.
    void EquipAccessory(std::shared_ptr<Item> accessory, bool fromSave) override;
    void Disarm(std::shared_ptr<Item> accessory) override;

private:
    std::array<std::shared_ptr<Item>, Constants::AccessoryCount> _accessory;
};

} // namespace Quorvale
