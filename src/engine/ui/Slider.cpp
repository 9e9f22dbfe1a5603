/*
 * Maps a pointer's place across the rectangle to a value, and shows that value through the anchors
 * of the fill and the handle.
 */
#include "engine/ui/Slider.h"

namespace Quorvale::Engine::Ui {

Slider::Slider(RectTransform* fill, RectTransform* handle) : _fill(fill), _handle(handle)
{
    PlaceParts();
}

void Slider::SetValue(float value)
{
    value = Math::Clamp01(value);
    if (value == _value)
        return;
    _value = value;
    PlaceParts();
    // Raised last, so listeners find the value and both parts already up to date.
    ValueChanged.Raise(value);
}

void Slider::OnDrag(const PointerEvent& event)
{
    const Rect track = GetRect().LocalRect();
    SetValue(Math::InverseLerp(track.x, track.Max().x, GetRect().ScreenToLocal(event.position).x));
}

void Slider::PlaceParts()
{
    if (_fill)
        _fill->anchorMax.x = _value;
    if (_handle)
        _handle->anchorMin.x = _handle->anchorMax.x = _value;
}

} // namespace Quorvale::Engine::Ui
