#pragma once

#include "engine/base/Event.h"

#include <memory>
#include <span>

namespace Quorvale {

class Item;

// The five accessory slots, with at most one accessory of a type. A slot holds its own copy of one piece.
class IAccessory {
public:
    virtual ~IAccessory() = default;

    // Null where a slot is empty.
    virtual std::span<const std::shared_ptr<Item>> AccessoryItems() const = 0;
    virtual void EquipAccessory(std::shared_ptr<Item> accessory, bool fromSave) = 0;
    virtual void Disarm(std::shared_ptr<Item> accessory) = 0;

    // (removed or null, equipped or null, fromSave)
    Engine::Event<const std::shared_ptr<Item>&, const std::shared_ptr<Item>&, bool> AccessoryEquiped;
};

} // namespace Quorvale
