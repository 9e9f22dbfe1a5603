/*
 * Moves a content rectangle behind a fixed view by writing its anchored position. Drag and wheel
 * go through MoveTo, which clamps to what Limits works out afresh on each call; the scrollbar's
 * event sets a position between those limits directly. LateUpdate measures speed during a drag,
 * glides once it ends, and then reports the position to the scrollbar.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Time.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace Quorvale::Engine::Ui {
namespace {

constexpr float UnitsPerNotch = 70;
constexpr float SpeedLeftAfterASecond = 0.03f;
constexpr float StoppingSpeed = 6;
constexpr float SpeedSmoothing = 14; // how quickly, per second, the flick's speed follows the finger

} // namespace

ScrollView::ScrollView(RectTransform& content, Scrollbar* scrollbar) : _content(content), _scrollbar(scrollbar) {}

void ScrollView::Awake()
{
    // The scrollbar is optional. Value 1 is the top, which is the low end of y, so the ends are
    // passed to Lerp in reverse.
    if (!_scrollbar)
        return;
    _scrollbar->ValueChanged.Subscribe(*this, [this](float value) {
        const auto [low, high] = Limits();
        StopMovement();
        _content.anchoredPosition.y = Math::Lerp(high.y, low.y, value);
    });
}

void ScrollView::OnDisable()
{
    _dragPointer = -1;
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    if (!IsActiveAndEnabled())
        return;
    _dragPointer = event.pointerId;
    // Keeps the gap between content and pointer, so the content does not jump when the drag
    // starts.
    _dragOffset = _content.anchoredPosition - GetRect().ScreenToLocal(event.position);
    _lastPosition = _content.anchoredPosition;
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (event.pointerId == _dragPointer)
        MoveTo(GetRect().ScreenToLocal(event.position) + _dragOffset);
}

void ScrollView::OnEndDrag(const PointerEvent& event)
{
    // The speed is left as it is, and LateUpdate glides on with it.
    if (event.pointerId == _dragPointer)
        _dragPointer = -1;
}

void ScrollView::OnWheel(float notches)
{
    StopMovement();
    // With both axes enabled the wheel moves only the vertical one.
    MoveTo(_content.anchoredPosition + (vertical ? Vector2(0, -notches) : Vector2(notches, 0)) * UnitsPerNotch);
}

void ScrollView::LateUpdate()
{
    const float delta = Time::Delta();
    if (_dragPointer >= 0) {
        _velocity = Math::Lerp(_velocity, (_content.anchoredPosition - _lastPosition) / delta, delta * SpeedSmoothing);
        _lastPosition = _content.anchoredPosition;
    } else {
        // Raising to the power of delta makes the slowing independent of the frame rate: two steps
        // of half a second leave 0.03 of the speed, as one of a second does.
        _velocity *= glm::length(_velocity) < StoppingSpeed ? 0 : std::pow(SpeedLeftAfterASecond, delta);
        // Runs at zero speed too, which brings the content back within limits that have changed.
        MoveTo(_content.anchoredPosition + _velocity * delta);
    }

    if (_scrollbar) {
        const auto [low, high] = Limits();
        const float height = GetRect().Size().y;
        // Show raises no event; SetValue would come back through the subscription and stop the
        // glide.
        _scrollbar->Show(1 - Math::InverseLerp(low.y, high.y, _content.anchoredPosition.y),
                         height / std::max(height + high.y - low.y, 1.0f));
    }
}

std::pair<Vector2, Vector2> ScrollView::Limits() const
{
    const Rect view = GetRect().LocalRect();
    const Rect onScreen = _content.ScreenRect();
    // Subtracting the anchored position gives edges that do not depend on how far the content is
    // scrolled.
    const Vector2 min = GetRect().ScreenToLocal(onScreen.Min()) - _content.anchoredPosition;
    const Vector2 max = GetRect().ScreenToLocal(onScreen.Max()) - _content.anchoredPosition;

    // Content smaller than the view rests at its upper left.
    const Vector2 home(view.x - min.x, view.Max().y - max.y);
    const Vector2 excess = glm::max(max - min - view.Size(), Vector2(0));
    // An excess under half a unit counts as none. Content 300 high in a view of 100 may travel 200
    // upwards from home.
    const Vector2 travel = glm::step(Vector2(0.5f), excess) * excess;
    return {home - Vector2(travel.x, 0), home + Vector2(0, travel.y)};
}

void ScrollView::MoveTo(Vector2 position)
{
    const auto [low, high] = Limits();
    const Vector2 clamped = glm::clamp(position, low, high);
    if (horizontal)
        _content.anchoredPosition.x = clamped.x;
    if (vertical)
        _content.anchoredPosition.y = clamped.y;
}

} // namespace Quorvale::Engine::Ui
