#include "ui/framework/MyButton.h"

#include "engine/base/Time.h"

namespace Quorvale {

void MyButton::OnPointerDown(const Ui::PointerEvent& event)
{
    Button::OnPointerDown(event);
    _isPressed = true;
    _lastTimeSend = Engine::Time::Now();
}

void MyButton::OnPointerUp(const Ui::PointerEvent& event)
{
    Button::OnPointerUp(event);
    _isPressed = false;
}

void MyButton::Update()
{
    if (!_isPressed || Engine::Time::Now() - _lastTimeSend <= _holdDelay)
        return;
    _lastTimeSend = Engine::Time::Now();
    ButtonPressed.Raise();
}

// A hidden button is never told that the pointer has lifted.
void MyButton::OnDisable()
{
    Button::OnDisable();
    _isPressed = false;
}

} // namespace Quorvale
