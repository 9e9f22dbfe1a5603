/*
 * Turns pointer positions into a value and the value into anchors for the handle. SetValue tells
 * listeners, while Show only places the handle, so an owner can mirror its own state without
 * hearing it back.
 */
#include "engine/ui/Scrollbar.h"

namespace Quorvale::Engine::Ui {
namespace {

constexpr float SmallestHandle = 0.12f;

} // namespace

Scrollbar::Scrollbar(RectTransform& handle) : _handle(handle) {}

void Scrollbar::SetValue(float value)
{
    value = Math::Clamp01(value);
    if (value == _value)
        return;
    Show(value, _share);
    ValueChanged.Raise(value);
}

void Scrollbar::Show(float value, float share)
{
    _value = value;
    _share = std::clamp(share, SmallestHandle, 1.0f);
    // The handle's lower end has only the rest of the track to move in: value 0.5 with share 0.2
    // spans 0.4 to 0.6.
    _handle.anchorMin.y = _value * (1 - _share);
    _handle.anchorMax.y = _handle.anchorMin.y + _share;
    GetRect().feedback.tint.a = _share < 1 ? 1 : 0;
}

void Scrollbar::OnPointerDown(const PointerEvent& event)
{
    const float grip = (HeightAt(event.position) - _handle.anchorMin.y) / _share;
    // A press beside the handle takes it by its middle, so it jumps there.
    _grip = grip >= 0 && grip <= 1 ? grip : 0.5f;
    OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event)
{
    // The reverse of Show's placement. A full share leaves no room to move and would divide by
    // zero.
    if (_share < 1)
        SetValue((HeightAt(event.position) - _grip * _share) / (1 - _share));
}

float Scrollbar::HeightAt(Vector2 screen) const
{
    const Rect track = GetRect().LocalRect();
    return Math::InverseLerp(track.y, track.Max().y, GetRect().ScreenToLocal(screen).y);
}

} // namespace Quorvale::Engine::Ui
