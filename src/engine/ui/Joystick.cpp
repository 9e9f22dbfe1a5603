/*
 * Turns one held pointer into a tilt no longer than 1 and moves the knob to match. A press claims
 * the stick, drags by the same pointer set the tilt, and Update raises the movement events from
 * it. Release and disabling both end in LetGo, which puts everything back.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <utility>

namespace Quorvale::Engine::Ui {
namespace {

// In shares of the knob's travel. Each axis has its own, so that a push upwards does not also walk.
constexpr float DeadZone = 0.2f;
constexpr float Travel = 0.36f; // of the base's width
constexpr float RestingAlpha = 0.45f;

// Paints nothing; it gives the stick a graphic to be hit, narrowed to the area that UserArea
// allows at the moment.
class TouchArea final : public Graphic {
public:
    explicit TouchArea(const Joystick& joystick) : _joystick(joystick) { takesPointers = true; }

    bool Covers(Vector2 screen) const override { return _joystick.UserArea().Contains(screen); }

private:
    const Joystick& _joystick;
};

} // namespace

Joystick::Joystick(RectTransform& base, RectTransform& knob) : _base(base), _knob(knob), _home(base.anchoredPosition)
{
    _base.feedback.tint.a = 0;
}

void Joystick::Awake()
{
    GetGameObject().AddComponent<TouchArea>(*this);
}

Vector2 Joystick::Axes() const
{
    // Each axis is cut alone: a tilt of (0.1, 0.9) gives (0, 0.9).
    return _tilt * glm::step(Vector2(DeadZone), glm::abs(_tilt));
}

Rect Joystick::UserArea() const
{
    if (Input::UsesTouch())
        return GetRect().ScreenRect();
    return _type == JoystickType::Static && _visible ? _base.ScreenRect() : Rect{};
}

void Joystick::SetType(JoystickType type)
{
    _type = type;
    if (!IsHeld())
        _base.anchoredPosition = _home;
}

void Joystick::OnPointerDown(const PointerEvent& event)
{
    if (IsHeld())
        return;
    _pointer = event.pointerId;
    // The base must move first, as OnDrag measures the tilt from it.
    if (_type == JoystickType::Dynamic)
        _base.SetScreenPosition(event.position);
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event)
{
    if (event.pointerId != _pointer)
        return;
    const float travel = _base.Size().x * Travel;
    _tilt = _base.ScreenToLocal(event.position) / travel;
    // Only longer tilts are shortened: with a base 200 wide the travel is 72, and a pointer 144 to
    // the right gives 2, cut to 1.
    _tilt /= std::max(glm::length(_tilt), 1.0f);
    _knob.anchoredPosition = _tilt * travel;
}

void Joystick::OnPointerUp(const PointerEvent& event)
{
    if (event.pointerId == _pointer)
        LetGo();
}

void Joystick::Update()
{
    const bool prominent = IsHeld() || _type == JoystickType::Static;
    _base.feedback.tint.a = !_visible ? 0 : prominent ? 1 : Input::UsesTouch() ? RestingAlpha : 0;

    // Goes by the length and passes on the whole tilt, unlike Axes.
    if (glm::length(_tilt) < DeadZone)
        return;
    if (!std::exchange(_moving, true))
        MoveStarted.Raise();
    Moved.Raise(_tilt);
}

void Joystick::OnDisable()
{
    if (IsHeld())
        LetGo();
}

void Joystick::LetGo()
{
    // Cleared before the event, so that listeners find the stick free.
    _pointer = -1;
    _moving = false;
    _tilt = _knob.anchoredPosition = {0, 0};
    _base.anchoredPosition = _home;
    TouchUp.Raise();
}

} // namespace Quorvale::Engine::Ui
