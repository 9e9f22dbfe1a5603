#pragma once

#include "engine/base/Event.h"
#include "engine/ui/JoystickType.h"
#include "engine/ui/PointerHandler.h"

namespace Quorvale::Engine::Ui {

// An on-screen stick that is held by a finger anywhere in its rectangle.
// With a mouse only a static stick exists, and only its base can be held.
class Joystick final : public PointerHandler {
public:
    // `knob` is a child of `base`.
    Joystick(RectTransform& base, RectTransform& knob);

    Event<> MoveStarted;
    Event<Vector2> Moved; // every frame while it is held off centre
    Event<> TouchUp;

    // Each in -1..1.
    Vector2 Axes() const;
    bool IsHeld() const { return _pointer >= 0; }
    // In screen pixels; empty while the stick cannot be held.
    Rect UserArea() const;

    JoystickType Type() const { return _type; }
    void SetType(JoystickType type);
    void SetVisible(bool visible) { _visible = visible; }

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void LetGo();

    RectTransform& _base;
    RectTransform& _knob;
    Vector2 _home;
    JoystickType _type = JoystickType::Dynamic;
    bool _visible = true;
    bool _moving = false;
    int _pointer = -1;
    Vector2 _tilt{0, 0};
};

} // namespace Quorvale::Engine::Ui
