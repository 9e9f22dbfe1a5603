#pragma once

#include "engine/base/Event.h"

#include <memory>
#include <span>

namespace Quorvale {

class Item;

// The three armour slots: helmet, chestplate, greaves. A slot holds its own copy of one piece.
class IArmor {
public:
    virtual ~IArmor() = default;

    // Null where a slot is empty.
    virtual std::span<const std::shared_ptr<Item>> ArmorItems() const = 0;
    virtual void EquipArmor(std::shared_ptr<Item> armor, bool fromSave) = 0;
    virtual void Disarm(std::shared_ptr<Item> armor) = 0;
    // -1 for an item that is not armour.
    virtual int GetSlotByType(const Item& armor) const = 0;

    // (removed or null, equipped or null, fromSave)
    Engine::Event<const std::shared_ptr<Item>&, const std::shared_ptr<Item>&, bool> ArmorEquiped;
};

} // namespace Quorvale
