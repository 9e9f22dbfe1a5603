/*
 * Turns pointer input into the slot's own events, around the base toggle's handling.
 */
#include "ui/slots/MyToggle.h"

#include "engine/ui/Image.h"

#include <utility>

namespace Quorvale {

void MyToggle::Highlight(bool highlight)
{
    if (_selectableImage)
        _selectableImage->SetEnabled(highlight);
}

void MyToggle::OnPointerClick(const Ui::PointerEvent& event)
{
    // Has to be read before the base class flips the state. A tap on a toggle that is already on
    // raises only ToggleClicked.
    if (!IsOn())
        TappedOn.Raise();
    Toggle::OnPointerClick(event);
    ToggleClicked.Raise();
}

void MyToggle::OnPointerUp(const Ui::PointerEvent& event)
{
    Toggle::OnPointerUp(event);
    // A lift that ends no drag raises nothing.
    if (std::exchange(_isDraged, false))
        DragFinished.Raise(event);
}

void MyToggle::OnPointerExit(const Ui::PointerEvent& event)
{
    Toggle::OnPointerExit(event);
    Highlight(false);
}

void MyToggle::OnBeginDrag(const Ui::PointerEvent& event)
{
    _isDraged = true;
    DragStarted.Raise(event);
}

// A hidden toggle hears of no exit and no lift.
void MyToggle::OnDisable()
{
    Toggle::OnDisable();
    _isDraged = false;
    Highlight(false);
}

} // namespace Quorvale
