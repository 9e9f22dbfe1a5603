#pragma once

#include "catalogue/ids/ItemId.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <memory>
#include <vector>

namespace Quorvale {

class IBackpack;
class IEffectManager;
class Item;
class SelectedItemViewer;

// The first slots of the backpack, one of them in the player's hand, and the button that opens the rest.
class HotbarViewer final : public Engine::Behaviour {
public:
    explicit HotbarViewer(Engine::GameObject& object);

    // (item or null, by the user). A tap raises it twice, first with false.
    Engine::Event<const std::shared_ptr<Item>&, bool> SlotSelected;
    Engine::Event<> InventoryButtonClicked;

    void Init(IBackpack& backpack, IEffectManager& effectManager);
    void Show();

    int SelectedSlot() const { return _selectedSlot; }
    void SetSelectedSlot(int slot) { _selectedSlot = slot; }
    void SelectSlot(int slot);
    void SelectPreviousSlot();
    std::shared_ptr<Item> SelectedItem() const;
    SelectedItemViewer* GetSlot(ItemId itemId) const;

    // Crosses out the consumables whose effect is running.
    void UpdateEffects();

private:
    void AddSlot(int index);
    void OnSlotTapped(SelectedItemViewer& viewer, bool selected);
    void OnSlotChanged(const Item& changed, const std::shared_ptr<Item>& content);
    void UpdateAmmoAfter(const Item* changed);
    void UpdateAmmo();

    Ui::ToggleGroup& _toggleGroup;
    int _selectedSlot = 0;
    int _previousSelectedSlot = 0;
    std::vector<Engine::Handle<SelectedItemViewer>> _hotbarViewers;
    IBackpack* _backpack = nullptr;
    IEffectManager* _effectManager = nullptr;
};

} // namespace Quorvale
