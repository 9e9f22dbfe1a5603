#include "ui/framework/MyButton.h"

#include "engine/input/Input.h"
#include "ui/IInput.h"

#include <algorithm>

namespace Quorvale {

void MyButton::OnPointerDown(const Ui::PointerEvent& event)
{
    Button::OnPointerDown(event);
    _isPressed = true;
    _pointerId = event.pointerId;
    _lastTimeSend = 0;
}

void MyButton::OnPointerUp(const Ui::PointerEvent& event)
{
    Button::OnPointerUp(event);
    _isPressed = false;
}

// The hold is measured by the finger's own times, so that a tap stays a tap however few frames it spans, and a
// finger whose lift is known holds no more. A repeating button's rule is to repeat first one interval after the press
// (a quarter of a second on the craft button), but a deliberate tap often lasts that long, and then its click and a
// repeat would make two things at twice the materials. So a press repeats only once it is as long as a phone's own long
// press, at once and then one interval after another.
void MyButton::Update()
{
    if (!_isPressed)
        return;
    const auto fingers = Engine::Input::Fingers();
    const auto finger = std::ranges::find(fingers, _pointerId, &Engine::Finger::index);
    if (finger == fingers.end() || finger->IsLifting() || finger->HeldSeconds() <= LongPressSeconds)
        return;
    if (_lastTimeSend > 0 && finger->HeldSeconds() - _lastTimeSend <= _holdDelay)
        return;
    _lastTimeSend = finger->HeldSeconds();
    ButtonPressed.Raise();
}

// A hidden button is never told that the pointer has lifted.
void MyButton::OnDisable()
{
    Button::OnDisable();
    _isPressed = false;
}

} // namespace Quorvale
