#pragma once

#include "engine/ui/Button.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// A button that also repeats while it is held.
class MyButton final : public Ui::Button {
public:
    explicit MyButton(float holdDelay = 0.1f) : _holdDelay(holdDelay) {}

    // Once the press is a long one, and then once an interval, so a tap raises only Clicked.
    Engine::Event<> ButtonPressed;

    // Until the next press.
    void StopRepeating() { _isPressed = false; }

    void OnPointerDown(const Ui::PointerEvent& event) override;
    void OnPointerUp(const Ui::PointerEvent& event) override;

private:
    void Update() override;
    void OnDisable() override;

    float _holdDelay;
    bool _isPressed = false;
    int _pointerId = 0;
    double _lastTimeSend = 0; // seconds into the hold
};

} // namespace Quorvale
