/*
 * Shows what is worn in cells and on a doll. Show(armor, accessory) creates the cells on first
 * use, and must come before Equip and Disarm, which update them one at a time.
 */
#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemEnums.h"
#include "engine/graphics/Sprite.h"
#include "ui/framework/BaseWindow.h"

#include <vector>

namespace Quorvale {

class IAccessory;
class IArmor;
class SelectedItemViewer;

// The cells of what the player wears, and a paper doll in that armour.
class EquipmentViewer final : public BaseWindow {
public:
    explicit EquipmentViewer(Engine::GameObject& object);

    // Passes on both on and off reports of a cell.
    Engine::Event<SelectedItemViewer&, bool> Selected;

    using BaseWindow::Show;
    void Show(const IArmor& armor, const IAccessory& accessory);
    // Both ignore null.
    void Equip(const ItemPtr& item);
    void Disarm(const ItemPtr& item);

private:
    void InitializeSlots();
    SelectedItemViewer& AddSlot(Engine::GameObject& parent, std::string_view hint);
    SelectedItemViewer* GetArmorSlot(ArmorType type) const;
    void UpdateSlots();

    Engine::GameObject& _armorParent;
    Engine::GameObject& _accessoryParent;
    Ui::Image& _helmetImage;
    Ui::Image& _chestplateImage;
    Ui::Image& _bootsImage;
    // Shown on the doll while no helmet is worn.
    Engine::SpritePtr _hairSprite;
    Ui::ToggleGroup& _toggleGroup;
    // Empty until the first Show, then helmet, chestplate, greaves.
    std::vector<SelectedItemViewer*> _armorViewers;
    std::vector<SelectedItemViewer*> _accessoriesViewers;
};

} // namespace Quorvale
