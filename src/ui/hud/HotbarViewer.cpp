/*
 * Keeps a row of slot viewers in step with the first cells of the backpack and tracks which one is
 * selected. Init stores the backpack and the effect manager before it creates the viewers, so it
 * must run before any selection or update. Added and removed items refresh their cell, then the
 * marks of running effects and the ammunition totals. Selections from code and from taps both go
 * through SelectSlot and leave as SlotSelected.
 */
#include "ui/hud/HotbarViewer.h"

#include "catalogue/Item.h"
#include "core/Constants.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/ui/Button.h"
#include "items/IBackpack.h"
#include "ui/framework/Layouts.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

namespace {

constexpr Vector2 SlotSize{92, 92};

// None means that the item fires nothing counted here, so its slot keeps its own stack count.
ProjectileType AmmunitionOf(const Item& item)
{
    switch (item.Properties().weapon.weaponType) {
    case WeaponType::Bow: return ProjectileType::Arrow;
    case WeaponType::SnowCannon: return ProjectileType::Snowball;
    default: return ProjectileType::None;
    }
}

} // namespace

HotbarViewer::HotbarViewer(Engine::GameObject& object) : _toggleGroup(object.RequireComponent<Ui::ToggleGroup>()) {}

void HotbarViewer::Init(IBackpack& backpack, IEffectManager& effectManager)
{
    _backpack = &backpack;
    _effectManager = &effectManager;
    backpack.ItemAdded.Subscribe(*this, [this](const ItemPtr& item, OriginOfItem) { OnSlotChanged(*item, item); });
    backpack.ItemRemoved.Subscribe(*this, [this](const ItemPtr& item) { OnSlotChanged(*item, nullptr); });
    backpack.ItemUpdated.Subscribe(*this, [this](const ItemPtr& item, OriginOfItem) { UpdateAmmoAfter(item.get()); });
    backpack.ItemsSwaped.Subscribe(*this, [this](const ItemPtr& first, const ItemPtr&) {
        UpdateAmmoAfter(first.get());
        UpdateEffects();
    });

    for (int index = 0; index < Constants::HotbarSize; ++index)
        AddSlot(index);
    _hotbarViewers.front()->Toggle().SetIsOn(true);

    Engine::GameObject& inventoryButton = Layouts::Build("BackpackButton", &GetGameObject());
    inventoryButton.RequireComponent<Ui::Button>().Clicked.Subscribe(*this, [this] { InventoryButtonClicked.Raise(); });
    inventoryButton.SetActive(true);
    UpdateAmmo();
}

// Must be called with rising indices from 0: the viewer is appended, and other methods use the
// slot number as its position in _hotbarViewers.
void HotbarViewer::AddSlot(int index)
{
    SelectedItemViewer& viewer = *Main::Instance().GetPoolManager().Get<SelectedItemViewer>();
    Engine::GameObject& object = viewer.GetGameObject();
    object.SetName("HotbarItem_" + std::to_string(index));
    object.SetParent(&GetGameObject());
    Ui::RectTransform::Of(object).sizeDelta = SlotSize;
    viewer.Toggle().SetGroup(&_toggleGroup);
    viewer.Selected.Subscribe(*this,
                              [this](SelectedItemViewer& tapped, bool selected) { OnSlotTapped(tapped, selected); });
    viewer.SetSlotId(index);
    viewer.SetBackground(SlotType::Hotbar);
    viewer.Init(_backpack->Items()[static_cast<std::size_t>(index)], false);
    viewer.ShowCount(true);
    viewer.EnableFrame(true);
    _hotbarViewers.emplace_back(viewer);
}

void HotbarViewer::Show()
{
    GetGameObject().SetActive(true);
}

void HotbarViewer::SelectSlot(int slot)
{
    // Selecting the current slot again keeps the previous one: after 0, 3, 3 the previous slot is
    // still 0. The new number is stored before the toggle and the event, so handlers that ask for
    // SelectedItem get the new item.
    if (slot != _selectedSlot)
        _previousSelectedSlot = std::exchange(_selectedSlot, slot);
    _hotbarViewers.at(static_cast<std::size_t>(slot))->Toggle().SetIsOn(true);
    SlotSelected.Raise(SelectedItem(), false);
}

void HotbarViewer::SelectPreviousSlot()
{
    // Since SelectSlot swaps the two numbers, repeated calls alternate between two slots. The
    // range is tested because SetSelectedSlot stores its argument unchecked, and that value can
    // later become the previous slot.
    if (_previousSelectedSlot != _selectedSlot && _previousSelectedSlot >= 0 &&
        _previousSelectedSlot < Constants::HotbarSize)
        SelectSlot(_previousSelectedSlot);
}

ItemPtr HotbarViewer::SelectedItem() const
{
    return _hotbarViewers.at(static_cast<std::size_t>(_selectedSlot))->GetItem();
}

// Returns the first match in slot order, or null if no slot holds the item. The caller doesn't own
// the viewer.
SelectedItemViewer* HotbarViewer::GetSlot(ItemId itemId) const
{
    const auto found = std::ranges::find_if(_hotbarViewers, [itemId](const auto& viewer) {
        return viewer->GetItem() && viewer->GetItem()->GetItemId() == itemId;
    });
    return found != _hotbarViewers.end() ? found->Get() : nullptr;
}

void HotbarViewer::OnSlotTapped(SelectedItemViewer& viewer, bool selected)
{
    if (selected)
        SelectSlot(viewer.SlotId());
    // A copy, since drinking the last potion empties the cell during the event.
    SlotSelected.Raise(ItemPtr(viewer.GetItem()), true);
}

// `changed` tells the slot and the kind of item, `content` what the cell now holds. They differ on
// removal, when `content` is null but the slot number is still needed.
void HotbarViewer::OnSlotChanged(const Item& changed, const ItemPtr& content)
{
    if (const int slot = changed.BackpackId(); slot >= 0 && slot < Constants::HotbarSize) {
        _hotbarViewers[static_cast<std::size_t>(slot)]->Init(content, false);
        if (slot == _selectedSlot)
            SlotSelected.Raise(content, false);
    }
    // Both updates read the items from the viewers, so the cell has to be refreshed first.
    UpdateEffects();
    UpdateAmmoAfter(&changed);
}

void HotbarViewer::UpdateAmmoAfter(const Item* changed)
{
    // Totals depend on both sides: new arrows change the number on a bow, and a new bow needs its
    // number set. Other items skip the walk through the backpack.
    if (changed && (changed->Properties().projectile.projectileType != ProjectileType::None ||
                    AmmunitionOf(*changed) != ProjectileType::None))
        UpdateAmmo();
}

void HotbarViewer::UpdateAmmo()
{
    for (const auto& viewer : _hotbarViewers) {
        const ProjectileType ammunition = viewer->GetItem() ? AmmunitionOf(*viewer->GetItem()) : ProjectileType::None;
        if (ammunition == ProjectileType::None)
            continue;
        int total = 0;
        // Counts the whole backpack, not just the hotbar: stacks of 20 and 15 arrows put 35 on
        // each bow.
        for (const ItemPtr& item : _backpack->Items()) {
            if (item && item->Properties().projectile.projectileType == ammunition)
                total += item->StackCount();
        }
        viewer->SetCount(total, true);
    }
}

void HotbarViewer::UpdateEffects()
{
    const auto effects = _effectManager->Effects();
    for (const auto& viewer : _hotbarViewers) {
        const ConsumableProperties consumable =
            viewer->GetItem() ? viewer->GetItem()->Properties().consumable : ConsumableProperties{};
        const bool running =
            consumable.consumableType != ConsumableType::None && std::ranges::any_of(effects, [&](const auto& effect) {
                return effect->Properties().buffId == consumable.buffId;
            });
        viewer->SetToggleState(!running);
    }
}

} // namespace Quorvale
