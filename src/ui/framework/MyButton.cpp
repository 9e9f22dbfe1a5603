#include "ui/framework/MyButton.h"

#include "engine/input/Input.h"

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
// finger whose lift is known holds no more. A finger's tap lasts up to a quarter of a second, as in the world, and
// makes one thing with its click; only a longer hold repeats.
void MyButton::Update()
{
    constexpr double TapSeconds = 0.25;
    if (!_isPressed)
        return;
    const auto fingers = Engine::Input::Fingers();
    const auto finger = std::ranges::find(fingers, _pointerId, &Engine::Finger::index);
    if (finger == fingers.end() || finger->IsLifting() || finger->HeldSeconds() <= TapSeconds ||
        finger->HeldSeconds() - _lastTimeSend <= _holdDelay)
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
