#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Event.h"

#include <span>

namespace Quorvale {

// The five accessory slots, with at most one accessory of a type. A slot holds its own copy of one piece.
class IAccessory {
public:
    virtual ~IAccessory() = default;

    // Null where a slot is empty.
    virtual std::span<const ItemPtr> AccessoryItems() const = 0;
    virtual void EquipAccessory(ItemPtr accessory, bool fromSave) = 0;
    virtual void Disarm(ItemPtr accessory) = 0;

    // (removed or null, equipped or null, fromSave)
    Engine::Event<const ItemPtr&, const ItemPtr&, bool> AccessoryEquiped;
};

} // namespace Quorvale
