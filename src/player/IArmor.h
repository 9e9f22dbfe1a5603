#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Event.h"

#include <span>

namespace Quorvale {

// The three armour slots: helmet, chestplate, greaves. A slot holds its own copy of one piece.
class IArmor {
public:
    virtual ~IArmor() = default;

    // Null where a slot is empty.
    virtual std::span<const ItemPtr> ArmorItems() const = 0;
    virtual void EquipArmor(ItemPtr armor, bool fromSave) = 0;
    virtual void Disarm(ItemPtr armor) = 0;
    // -1 for an item that is not armour.
    virtual int GetSlotByType(const Item& armor) const = 0;

    // (removed or null, equipped or null, fromSave)
    Engine::Event<const ItemPtr&, const ItemPtr&, bool> ArmorEquiped;
};

} // namespace Quorvale
