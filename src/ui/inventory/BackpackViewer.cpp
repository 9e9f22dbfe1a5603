/*
 * Shows a container's slots as a grid of cells and keeps them in step with it while it is on
 * screen. Show subscribes to the container's add and remove events and then fills the cells, and
 * Hide ends the subscriptions. Taps and drags first go to the base class, whose events a window
 * can act on, and only then change how the cell looks.
 */
#include "ui/inventory/BackpackViewer.h"

#include "core/Constants.h"
#include "engine/scene/GameObject.h"
#include "items/IBackpack.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

BackpackViewer::BackpackViewer(Engine::GameObject& object, InventoryGridController& grid)
    : BackpackViewer(object, grid, SlotType::Backpack, "ShopItem_")
{
}

BackpackViewer::BackpackViewer(Engine::GameObject& object, InventoryGridController& grid, SlotType slotType,
                               std::string_view cellPrefix)
    : BaseBackpackViewer(object, grid,
                         {.pregenerateViewers = true,
                          .showCountOnViewers = true,
                          .viewersCount = Constants::BackpackSize,
                          .slotType = slotType,
                          .cellPrefix = cellPrefix})
{
}

void BackpackViewer::Show(IBackpack& backpack)
{
    SetEnableScroll(true);
    // Connections to an earlier container go first, or a second Show would leave the grid
    // following both.
    _backpackEvents = {};
    _backpackEvents += backpack.ItemAdded.Subscribe([this](const ItemPtr& item, OriginOfItem) { AddItem(item); });
    _backpackEvents += backpack.ItemRemoved.Subscribe([this](const ItemPtr& item) { RemoveItem(*item); });
    Show(backpack.Items());
    // The cells must exist by now, since first() needs at least HotbarSize of them.
    ShowHotbarSlots();
}

void BackpackViewer::Hide()
{
    BaseBackpackViewer::Hide();
    _backpackEvents = {};
}

void BackpackViewer::ShowHotbarSlots()
{
    for (SelectedItemViewer* viewer : Viewers().first(Constants::HotbarSize)) {
        viewer->EnableFrame(true);
        viewer->SetBackground(SlotType::HotbarInBackpack);
    }
}

SelectedItemViewer* BackpackViewer::ViewerUnder(const Ui::PointerEvent& event) const
{
    // The event lists the objects under the pointer, so a cell counts as hit when its own object
    // is among them.
    const auto found = std::ranges::find_if(Viewers(), [&](const SelectedItemViewer* viewer) {
        return std::ranges::count(event.hovered, &viewer->GetGameObject()) > 0;
    });
    return found != Viewers().end() ? *found : nullptr;
}

void BackpackViewer::RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected)
{
    BaseBackpackViewer::RaiseOnSelectedEvent(viewer, selected);
    ItemAlerts::Describe(viewer, selected);
}

void BackpackViewer::OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    BaseBackpackViewer::OnDragStarted(viewer, event);
    viewer.StartDrag();
}

void BackpackViewer::OnDraged(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    BaseBackpackViewer::OnDraged(viewer, event);
    viewer.ProcessDrag(event);
    // An empty cell has nothing to drop, so no target lights up while it is dragged.
    SelectedItemViewer* hovered = viewer.GetItem() ? ViewerUnder(event) : nullptr;
    if (hovered && hovered != _hoveredSelectedItemViewer.Get()) {
        _hoveredSelectedItemViewer = hovered;
        hovered->Toggle().Highlight(true);
    }
}

void BackpackViewer::OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    // Listeners move the stack here, while the cell's drag is still open; FinishDrag comes after
    // that.
    BaseBackpackViewer::OnDragFinished(viewer, event);
    viewer.FinishDrag();
    // A finger leaves the cell as it lifts, but the mouse stays.
    if (_hoveredSelectedItemViewer)
        _hoveredSelectedItemViewer->Toggle().Highlight(false);
}

} // namespace Quorvale
