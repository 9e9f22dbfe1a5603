#pragma once

#include "catalogue/ItemPtr.h"
#include "items/OriginOfItem.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class BackpackViewer;
class IBackpack;
class IPlayer;
class SelectedItemViewer;
class TrashButton;

// What a container's tab does with its cells: select, move by a double tap or a drag, swap, split, and throw away with
// one step of undo.
class BaseBackpackWindow : public BaseWindow {
public:
    // Whatever lies in the bin is gone for good.
    void Hide() override;

protected:
    BaseBackpackWindow(Engine::GameObject& object, BackpackViewer& viewer, OriginOfItem origin);

    using BaseWindow::Show;
    void Show(IPlayer& player, IBackpack& backpack);

    virtual void UpdateButtons();
    void Deselect();
    // Null when no cell, or an empty one, is selected.
    ItemPtr SelectedItem() const;
    IPlayer& GetPlayer() const { return *_player; }

    // Moves as much of the stack as `to` has room for.
    static void TryPutItem(ItemPtr item, IBackpack& from, IBackpack& to, OriginOfItem origin);

private:
    void OnItemSelected(SelectedItemViewer& viewer, bool selected);
    void OnDragFinished(SelectedItemViewer& dragged, const Ui::PointerEvent& event);
    void OnSplitClicked();
    void FinishDoubleTap(SelectedItemViewer& target);
    void MoveStack(SelectedItemViewer& source, SelectedItemViewer& destination);
    void MoveUnits(ItemPtr stack, int count, int slot);
    void ProcessTrash(ItemPtr item);
    void UndoTrash();
    void UpdateSplitButton();

    BackpackViewer& _backpackViewer;
    Ui::Button& _splitButton;
    TrashButton& _trashButton;
    Ui::Toggle& _swapToggle;
    OriginOfItem _origin;
    IPlayer* _player = nullptr;
    IBackpack* _backpack = nullptr;
    SelectedItemViewer* _selectedViewer = nullptr;
    SelectedItemViewer* _previousSelectedViewer = nullptr; // the source of a double tap
    int _splitSlotId = -1;
    float _lastTimeClicked = 0;
};

} // namespace Quorvale
