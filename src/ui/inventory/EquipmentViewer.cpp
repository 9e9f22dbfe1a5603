/*
 * Shows worn armour and accessories in pooled cells and dresses a paper doll to match. Show
 * creates the cells on its first call and fills them by index; Equip and Disarm then change single
 * cells. The doll is painted from the armour cells and not from the player's armour, so
 * UpdateSlots has to follow each change to them. A tap goes to the listeners of Selected first and
 * to ItemAlerts after that.
 */
#include "ui/inventory/EquipmentViewer.h"

#include "catalogue/Item.h"
#include "core/Constants.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "core/pools/PoolManager.h"
#include "engine/ui/Image.h"
#include "player/IAccessory.h"
#include "player/IArmor.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr Vector2 SlotSize{92, 92};
// The order matters: GetArmorSlot counts on helmet, chestplate, greaves as cells 0, 1 and 2.
constexpr std::string_view ArmorHints[Constants::ArmorCount] = {"Ui/HintHelmet", "Ui/HintChestplate", "Ui/HintGreaves"};

// An empty cell shows the outline of what belongs in it.
void Fill(SelectedItemViewer& viewer, const ItemPtr& item)
{
    viewer.Init(item, false);
    viewer.GetGameObject().Child("SlotHint").SetActive(!item);
    if (item)
        viewer.GetGameObject().SetName(std::string(EnumName(item->GetItemId())));
}

// Without a worn piece the bare sprite is used. If that is null too, as for chestplate and boots,
// the image is switched off.
void Dress(Ui::Image& image, const SelectedItemViewer& slot, const Engine::SpritePtr& bare)
{
    const ItemPtr& worn = slot.GetItem();
    image.SetSprite(worn ? Main::Instance().GetResourceManager().GetArmorSprite(worn->GetItemId()) : bare);
    image.SetEnabled(image.GetSprite() != nullptr);
}

} // namespace

// The hair is whatever sprite the helmet image starts with, so it must be read here, before Dress
// first replaces it. _helmetImage has to stay declared ahead of _hairSprite, because members are
// initialized in order of declaration.
EquipmentViewer::EquipmentViewer(Engine::GameObject& object)
    : _armorParent(object.Child("Equipment/Slots")),
      _accessoryParent(object.Child("Accessories/Slots")),
      _helmetImage(Ui::Find<Ui::Image>(object, "Doll/Helmet")),
      _chestplateImage(Ui::Find<Ui::Image>(object, "Doll/Chestplate")),
      _bootsImage(Ui::Find<Ui::Image>(object, "Doll/Boots")),
      _hairSprite(_helmetImage.GetSprite()),
      _toggleGroup(object.RequireComponent<Ui::ToggleGroup>())
{
}

// Slot n of the player's armour and accessories goes into cell n, so both lists must be at least
// as long as the cells.
void EquipmentViewer::Show(const IArmor& armor, const IAccessory& accessory)
{
    BaseWindow::Show();
    InitializeSlots();
    for (std::size_t slot = 0; slot < _armorViewers.size(); ++slot)
        Fill(*_armorViewers[slot], armor.ArmorItems()[slot]);
    for (std::size_t slot = 0; slot < _accessoriesViewers.size(); ++slot)
        Fill(*_accessoriesViewers[slot], accessory.AccessoryItems()[slot]);
    UpdateSlots();
}

// The cells stay for the life of the window.
void EquipmentViewer::InitializeSlots()
{
    // The armour cells stand for both lists: once they exist, a later Show adds no cells and no
    // second subscription.
    if (!_armorViewers.empty())
        return;
    for (std::string_view hint : ArmorHints)
        _armorViewers.push_back(&AddSlot(_armorParent, hint));
    for (int slot = 0; slot < Constants::AccessoryCount; ++slot)
        _accessoriesViewers.push_back(&AddSlot(_accessoryParent, "Ui/HintRing"));
}

SelectedItemViewer& EquipmentViewer::AddSlot(Engine::GameObject& parent, std::string_view hint)
{
    SelectedItemViewer& viewer = *Main::Instance().GetPoolManager().Get<SelectedItemViewer>();
    viewer.GetGameObject().SetName("EmptySlot");
    viewer.GetGameObject().SetParent(&parent);
    Ui::RectTransform::Of(viewer.GetGameObject()).sizeDelta = SlotSize;
    Layouts::Build("SlotHint", &viewer.Toggle().GetGameObject()).RequireComponent<Ui::Image>().SetSpriteByName(hint);
    viewer.Toggle().SetGroup(&_toggleGroup);
    viewer.SetBackground(SlotType::Equipment);
    viewer.EnableFrame(true);
    viewer.Selected.Subscribe(*this, [this](SelectedItemViewer& tapped, bool selected) {
        Selected.Raise(tapped, selected);
        ItemAlerts::Describe(tapped, selected);
    });
    return viewer;
}

// Null means that the type has no cell here, which sends Equip and Disarm on to the accessories.
// The armour cells must already exist, as they are indexed without a check.
SelectedItemViewer* EquipmentViewer::GetArmorSlot(ArmorType type) const
{
    switch (type) {
    case ArmorType::Helmet: return _armorViewers[0];
    case ArmorType::Chestplate: return _armorViewers[1];
    case ArmorType::Greaves: return _armorViewers[2];
    default: return nullptr;
    }
}

void EquipmentViewer::UpdateSlots()
{
    Dress(_helmetImage, *GetArmorSlot(ArmorType::Helmet), _hairSprite);
    Dress(_chestplateImage, *GetArmorSlot(ArmorType::Chestplate), nullptr);
    Dress(_bootsImage, *GetArmorSlot(ArmorType::Greaves), nullptr);
}

void EquipmentViewer::Equip(const ItemPtr& item)
{
    if (!item)
        return;
    if (SelectedItemViewer* slot = GetArmorSlot(item->Properties().armor.armorType)) {
        Fill(*slot, item);
        UpdateSlots();
    } else if (item->Properties().accessory.accessoryType != AccessoryType::None) {
        // The first empty cell takes the accessory: with cells ring, empty, empty it is the
        // second. When all are full, the cells stay as they are.
        const auto empty = std::ranges::find(_accessoriesViewers, ItemPtr(), &SelectedItemViewer::GetItem);
        if (empty != _accessoriesViewers.end())
            Fill(**empty, item);
    }
}

void EquipmentViewer::Disarm(const ItemPtr& item)
{
    if (!item)
        return;
    // Armour is matched by type alone, so the cell is emptied whatever it holds. In a swap the old
    // piece must therefore be disarmed before the new one is equipped.
    if (SelectedItemViewer* slot = GetArmorSlot(item->Properties().armor.armorType)) {
        Fill(*slot, nullptr);
        UpdateSlots();
        return;
    }
    // Only the first matching cell is emptied, so one of two equal rings stays.
    const auto worn = std::ranges::find_if(_accessoriesViewers, [&](const SelectedItemViewer* viewer) {
        return viewer->GetItem() && viewer->GetItem()->IsSameItem(*item);
    });
    if (worn != _accessoriesViewers.end())
        Fill(**worn, nullptr);
}

} // namespace Quorvale
