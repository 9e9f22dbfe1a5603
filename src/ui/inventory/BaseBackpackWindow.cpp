/*
 * Turns taps, drags and button clicks on a container's cells into changes to that container. The
 * window does not move items between cells itself: it calls SwapItems, RemoveItem and AddItem on
 * the container, whose events the viewer follows. The selected cell is the state shared by the
 * buttons, the swap toggle and the double tap. Show must come before any of this, since it sets
 * the player and the container.
 */
#include "ui/inventory/BaseBackpackWindow.h"

#include "catalogue/Item.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/BackpackViewer.h"
#include "ui/inventory/TrashButton.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float DoubleTapSeconds = 0.5f;

} // namespace

BaseBackpackWindow::BaseBackpackWindow(Engine::GameObject& object, BackpackViewer& viewer, OriginOfItem origin)
    : _backpackViewer(viewer),
      _splitButton(Ui::Find<Ui::Button>(object, "SplitButton")),
      _trashButton(Layouts::Attach<TrashButton>(object.Child("TrashButton"))),
      _swapToggle(Ui::Find<Ui::Toggle>(object, "SwapToggle")),
      _origin(origin)
{
    OnClick(_splitButton, [this] { OnSplitClicked(); });
    _trashButton.Clicked.Subscribe(*this, [this] { ProcessTrash(SelectedItem()); });
    viewer.ItemSelected.Subscribe(*this, std::bind_front(&BaseBackpackWindow::OnItemSelected, this));
    viewer.DragFinished.Subscribe(*this, std::bind_front(&BaseBackpackWindow::OnDragFinished, this));
}

void BaseBackpackWindow::Show(IPlayer& player, IBackpack& backpack)
{
    // Both are borrowed and must stay alive while the window is shown.
    _player = &player;
    _backpack = &backpack;
    BaseWindow::Show();
    _backpackViewer.Show(backpack);
    UpdateButtons();
}

void BaseBackpackWindow::Hide()
{
    _backpackViewer.Hide();
    _trashButton.Clear();
    // These point to cells that the viewer has just given back, so they must not be kept.
    _selectedViewer = _previousSelectedViewer = nullptr;
    BaseWindow::Hide();
}

ItemPtr BaseBackpackWindow::SelectedItem() const
{
    return _selectedViewer ? _selectedViewer->GetItem() : nullptr;
}

void BaseBackpackWindow::UpdateButtons()
{
    // Every call forgets the slot that splitting was filling, so the next split looks for a new
    // one.
    _splitSlotId = -1;
    _trashButton.Refresh(SelectedItem() != nullptr);
    UpdateSplitButton();
}

void BaseBackpackWindow::UpdateSplitButton()
{
    _splitButton.GetGameObject().SetActive(SelectedItem() && SelectedItem()->StackCount() > 1);
}

void BaseBackpackWindow::Deselect()
{
    // The pointer is cleared before the toggle changes, so anything that the change sets off
    // already finds no selection.
    if (SelectedItemViewer* viewer = std::exchange(_selectedViewer, nullptr))
        viewer->Toggle().SetIsOn(false);
}

void BaseBackpackWindow::OnItemSelected(SelectedItemViewer& viewer, bool selected)
{
    const bool hasSource = SelectedItem() && &viewer != _selectedViewer;
    if (_selectedViewer && !selected) {
        // Tapping the selected cell again switches it off, which is also how the second tap of a
        // double tap arrives.
        FinishDoubleTap(viewer);
        _selectedViewer = nullptr;
    } else if (hasSource && _swapToggle.IsOn()) {
        _backpack->SwapItems(_selectedViewer->SlotId(), viewer.SlotId(), _origin);
        _swapToggle.SetIsOn(false);
        viewer.Toggle().SetIsOn(false);
        _selectedViewer = nullptr;
    } else {
        if (hasSource) {
            // This is the first tap on a possible target, and the old cell becomes the source.
            // With A selected, tapping B twice within half a second moves A's stack to B.
            _lastTimeClicked = Engine::Time::Now();
            _previousSelectedViewer = _selectedViewer;
        }
        _selectedViewer = &viewer;
    }
    UpdateButtons();
}

void BaseBackpackWindow::FinishDoubleTap(SelectedItemViewer& target)
{
    if (Engine::Time::Now() - _lastTimeClicked < DoubleTapSeconds && _previousSelectedViewer &&
        _previousSelectedViewer->GetItem() && _previousSelectedViewer != &target)
        MoveStack(*std::exchange(_previousSelectedViewer, nullptr), target);
}

void BaseBackpackWindow::OnDragFinished(SelectedItemViewer& dragged, const Ui::PointerEvent& event)
{
    // A drag that ends on its own cell is followed by a click, which must not count as the second of a double tap.
    _previousSelectedViewer = nullptr;
    if (!dragged.GetItem())
        return;

    SelectedItemViewer* destination = _backpackViewer.ViewerUnder(event);
    if (destination && destination != &dragged) {
        MoveStack(dragged, *destination);
        _swapToggle.SetIsOn(false);
        // The selection follows the stack to its new cell.
        destination->Toggle().SetIsOn(true);
        _selectedViewer = destination;
    } else if (std::ranges::count(event.hovered, &_trashButton.GetGameObject()) > 0) {
        ProcessTrash(dragged.GetItem());
    }
}

// Equal items merge as far as they can, others change places.
void BaseBackpackWindow::MoveStack(SelectedItemViewer& source, SelectedItemViewer& destination)
{
    const ItemPtr& moved = source.GetItem();
    const ItemPtr& resting = destination.GetItem();
    if (resting && resting->IsSameItem(*moved)) {
        // Of 30 moved onto 990 with a limit of 999, 9 go over and 21 stay; onto a full stack of
        // the same item nothing moves.
        const int room = resting->MaxStackCount() - resting->StackCount();
        MoveUnits(moved, std::min(room, moved->StackCount()), destination.SlotId());
    } else {
        _backpack->SwapItems(source.SlotId(), destination.SlotId(), _origin);
    }
}

// Through the container, so that a chest knows it has to be saved. The stack is held, since its cell may let go of it.
void BaseBackpackWindow::MoveUnits(ItemPtr stack, int count, int slot)
{
    if (count <= 0)
        return;
    _backpack->RemoveItem(stack, count, true);
    _backpack->AddItem(stack, count, _origin, slot);
}

void BaseBackpackWindow::OnSplitClicked()
{
    const ItemPtr stack = SelectedItem();
    if (!stack)
        return;
    const auto slots = _backpack->Items();
    // Repeated clicks add to the same new stack: 10 split twice becomes 8 and 2. An empty slot is
    // looked for on the first click, or when the remembered one no longer holds the same item.
    const ItemPtr splitOff = _splitSlotId >= 0 ? slots[static_cast<std::size_t>(_splitSlotId)] : nullptr;
    if (!splitOff || !splitOff->IsSameItem(*stack)) {
        const auto empty = std::ranges::find(slots, ItemPtr());
        if (empty == slots.end())
            return;
        _splitSlotId = static_cast<int>(empty - slots.begin());
    }
    MoveUnits(stack, 1, _splitSlotId);
    // Not UpdateButtons, which would forget the slot being filled.
    UpdateSplitButton();
}

void BaseBackpackWindow::ProcessTrash(ItemPtr item)
{
    if (item) {
        // The bin takes the stack before the container removes it, while its count is still whole.
        _trashButton.Init(item);
        _backpack->RemoveItem(item, item->StackCount(), true);
    } else if (_trashButton.GetItem()) {
        UndoTrash();
    }
    Deselect();
    UpdateButtons();
}

// What the container has no room for stays in the bin.
void BaseBackpackWindow::UndoTrash()
{
    const ItemPtr thrown = _trashButton.GetItem();
    // With 50 in the bin and room for 20, 20 go back and 30 remain.
    const int count = std::min(thrown->StackCount(), Helper::CanSwapCount(*thrown, *_backpack));
    if (count > 0)
        _backpack->AddItem(thrown, count, _origin);
    if (count == thrown->StackCount())
        _trashButton.Clear();
    else
        thrown->SetStackCount(thrown->StackCount() - count);
}

void BaseBackpackWindow::TryPutItem(ItemPtr item, IBackpack& from, IBackpack& to, OriginOfItem origin)
{
    // A null item gives zero, and so does a target without room, so callers may pass an empty
    // slot.
    const int count = item ? std::min(item->StackCount(), Helper::CanSwapCount(*item, to)) : 0;
    if (count <= 0)
        return;
    to.AddItem(item, count, origin);
    from.RemoveItem(item, count, true);
}

} // namespace Quorvale
