/*
 * Manages one worn copy per armour slot, chosen by the piece's type, and reports a change with the
 * old and the new piece.
 */
#include "player/Armor.h"

#include "catalogue/Item.h"

#include <utility>

namespace Quorvale {

void Armor::EquipArmor(ItemPtr armor, bool fromSave)
{
    const int slot = armor ? GetSlotByType(*armor) : -1;
    // The slot is tested first, because -1 must not reach the array.
    if (slot < 0 || (_armor[slot] && _armor[slot]->IsSameItem(*armor)))
        return;

    const ItemPtr worn = armor->Clone();
    worn->SetStackCount(1);
    ArmorEquiped.Raise(std::exchange(_armor[slot], worn), worn, fromSave);
}

void Armor::Disarm(ItemPtr armor)
{
    const int slot = armor ? GetSlotByType(*armor) : -1;
    // Goes by type alone: whichever piece fills that slot comes off.
    if (slot >= 0 && _armor[slot])
        ArmorEquiped.Raise(std::exchange(_armor[slot], nullptr), nullptr, false);
}

int Armor::GetSlotByType(const Item& armor) const
{
    switch (armor.Properties().armor.armorType) {
    case ArmorType::Helmet: return 0;
    case ArmorType::Chestplate: return 1;
    case ArmorType::Greaves: return 2;
    default: return -1;
    }
}

} // namespace Quorvale
