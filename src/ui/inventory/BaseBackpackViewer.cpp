/*
 * Lays out items in the cells of a grid controller and relays what the user does with them. Show
 * empties the cells, makes a fixed set if the settings ask for it, and passes each item to
 * AddItem, which picks a cell and fills it. The cell events are bound in AddViewer to virtual
 * handlers, so a derived viewer can add its own step before or after the event is raised to the
 * outside.
 */
#include "ui/inventory/BaseBackpackViewer.h"

#include "catalogue/Item.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

// The settings keep only a view of the prefix, so its characters must outlive the viewer, as
// string literals do.
BaseBackpackViewer::BaseBackpackViewer(Engine::GameObject& object, InventoryGridController& grid,
                                       const Settings& settings)
    : _gridController(grid), _toggleGroup(object.RequireComponent<Ui::ToggleGroup>()), _settings(settings)
{
}

bool BaseBackpackViewer::EnableScroll() const
{
    return _gridController.ScrollRect().Enabled();
}

void BaseBackpackViewer::SetEnableScroll(bool enable)
{
    _gridController.ScrollRect().SetEnabled(enable);
    _gridController.ScrollToTop();
}

void BaseBackpackViewer::Show(std::span<const ItemPtr> items)
{
    BaseWindow::Show();
    _gridController.GetGameObject().SetActive(true);
    ClearViewers();
    // A second Show without a Hide finds the fixed cells still there and reuses them, emptied.
    if (_settings.pregenerateViewers && Viewers().empty())
        GenerateViewers();
    for (const ItemPtr& item : items) {
        if (item)
            AddItem(item);
    }
}

void BaseBackpackViewer::Hide()
{
    _gridController.GetGameObject().SetActive(false);
    RemoveViewers();
    BaseWindow::Hide();
}

std::span<SelectedItemViewer* const> BaseBackpackViewer::Viewers() const
{
    return _gridController.ItemsViewers();
}

void BaseBackpackViewer::GenerateViewers()
{
    _gridController.ScrollToTop();
    for (int slotId = 0; slotId < _settings.viewersCount; ++slotId)
        AddViewer(slotId);
}

// The subscriptions end when the cell goes back to the pool.
SelectedItemViewer& BaseBackpackViewer::AddViewer(int slotId)
{
    SelectedItemViewer& viewer = _gridController.AddViewer(slotId);
    viewer.SetBackground(_settings.slotType);
    viewer.Toggle().SetGroup(&_toggleGroup);
    // Binding a pointer to a virtual method still dispatches to the override, so derived viewers
    // need no subscriptions of their own.
    viewer.Selected.Subscribe(*this, std::bind_front(&BaseBackpackViewer::RaiseOnSelectedEvent, this));
    viewer.DragStarted.Subscribe(*this, std::bind_front(&BaseBackpackViewer::OnDragStarted, this));
    viewer.Draged.Subscribe(*this, std::bind_front(&BaseBackpackViewer::OnDraged, this));
    viewer.DragFinished.Subscribe(*this, std::bind_front(&BaseBackpackViewer::OnDragFinished, this));
    viewer.StackCountChanged.Subscribe(*this, [this](SelectedItemViewer& changed) {
        if (changed.GetItem()->StackCount() <= 0)
            Vacate(changed);
    });
    return viewer;
}

void BaseBackpackViewer::ClearViewers()
{
    for (SelectedItemViewer* viewer : Viewers())
        viewer->ClearViewer();
}

void BaseBackpackViewer::RemoveViewers()
{
    // Each removal shortens the list, so the front is taken until none is left instead of walking
    // a list that changes.
    while (!Viewers().empty())
        _gridController.RemoveViewer(*Viewers().front());
}

SelectedItemViewer& BaseBackpackViewer::AddItem(const ItemPtr& item)
{
    SelectedItemViewer* found = GetViewer(item);
    // With no matching or empty cell the grid grows by one: when 16 cells are full, the new one
    // gets slot 16.
    SelectedItemViewer& viewer = found ? *found : AddViewer(static_cast<int>(Viewers().size()));
    Fill(viewer, item);
    return viewer;
}

void BaseBackpackViewer::Fill(SelectedItemViewer& viewer, const ItemPtr& item) const
{
    viewer.Init(item, _settings.needToCloneItem);
    viewer.ShowCount(_settings.showCountOnViewers);
    viewer.GetGameObject().SetName(std::string(_settings.cellPrefix).append(EnumName(item->GetItemId())));
}

SelectedItemViewer* BaseBackpackViewer::GetViewer(const ItemPtr& item) const
{
    const int slot = item->BackpackId();
    // An id within the grid names its cell directly. Of 16 cells, id 12 gives cell 12, while -1 or
    // 16 gives the first empty one, or null if all are full.
    return slot >= 0 && slot < std::ssize(Viewers()) ? Viewers()[static_cast<std::size_t>(slot)] : FirstEmptyViewer();
}

SelectedItemViewer* BaseBackpackViewer::FirstEmptyViewer() const
{
    const auto found = std::ranges::find_if(Viewers(), [](const auto* viewer) { return !viewer->GetItem(); });
    return found != Viewers().end() ? *found : nullptr;
}

void BaseBackpackViewer::RemoveItem(const Item& item)
{
    const auto found = std::ranges::find_if(Viewers(), [&](const SelectedItemViewer* viewer) {
        // Matched by slot id and not by identity, so the removed item must still carry the id it
        // had in the container.
        return viewer->GetItem() && viewer->GetItem()->BackpackId() == item.BackpackId();
    });
    if (found != Viewers().end())
        Vacate(**found);
}

void BaseBackpackViewer::Vacate(SelectedItemViewer& viewer)
{
    viewer.ClearViewer();
    // A fixed cell stays in place empty, so the cells after it keep their positions.
    if (!_settings.pregenerateViewers)
        _gridController.RemoveViewer(viewer);
}

void BaseBackpackViewer::RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected)
{
    ItemSelected.Raise(viewer, selected);
}

void BaseBackpackViewer::OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    DragStarted.Raise(viewer, event);
}

void BaseBackpackViewer::OnDraged(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    Draged.Raise(viewer, event);
}

void BaseBackpackViewer::OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    DragFinished.Raise(viewer, event);
}

} // namespace Quorvale
