/*
 * Holds one thrown-away stack and passes clicks on through Clicked, leaving their effect to the
 * subscriber.
 */
#include "ui/inventory/TrashButton.h"

#include "engine/ui/Button.h"
#include "ui/framework/Layouts.h"
#include "ui/slots/SelectedItemViewer.h"

namespace Quorvale {

TrashButton::TrashButton(Engine::GameObject& object)
    : _trashButton(object.RequireComponent<Ui::Button>()),
      _itemViewer(Layouts::Attach<SelectedItemViewer>(object.Child("Thrown"))),
      _undoMark(object.Child("Undo")),
      _onClicked(_trashButton.Clicked.Subscribe([this] { Clicked.Raise(); }))
{
}

const ItemPtr& TrashButton::GetItem() const
{
    return _itemViewer.GetItem();
}

void TrashButton::Refresh(bool stackIsSelected)
{
    _trashButton.SetInteractable(stackIsSelected || GetItem());
    // Both pictures are children of _undoMark, so neither shows until Init has given the button a
    // stack.
    _undoMark.Child("Bin").SetActive(stackIsSelected);
    _undoMark.Child("Arrow").SetActive(!stackIsSelected);
}

void TrashButton::Init(ItemPtr item)
{
    // Tested before the move below, which takes the pointer out of item.
    _undoMark.SetActive(item != nullptr);
    _itemViewer.Init(std::move(item), false);
    _itemViewer.ShowCount(true);
}

} // namespace Quorvale
