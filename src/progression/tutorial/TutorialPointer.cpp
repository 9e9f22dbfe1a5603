#include "progression/tutorial/TutorialPointer.h"

#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/GameUI.h"
#include "ui/inventory/InventoryGroupWindow.h"

#include <optional>

namespace Quorvale {

namespace {

struct Seat {
    Vector2 offset; // in sizes of the element, from its middle
    float rotation;
};

Seat SeatAt(Pivot pivot)
{
    switch (pivot) {
    case Pivot::Bottom: return {{0, -1}, 180};
    case Pivot::Left: return {{-1, 0}, 90};
    case Pivot::Top: return {{0, 1}, 0};
    case Pivot::Right: return {{1, 0}, 270};
    default: return {{0, 0}, 0};
    }
}

Pivot Opposite(Pivot pivot)
{
    switch (pivot) {
    case Pivot::Bottom: return Pivot::Top;
    case Pivot::Left: return Pivot::Right;
    case Pivot::Top: return Pivot::Bottom;
    case Pivot::Right: return Pivot::Left;
    default: return pivot;
    }
}

// The part of the screen that an element and its children cover, as laid out.
std::optional<Rect> Covered(Engine::GameObject& object)
{
    std::optional<Rect> covered;
    if (object.GetComponent<Ui::Graphic>())
        covered = Ui::RectTransform::Of(object).ScreenRect();
    for (Engine::GameObject* child : object.Children()) {
        if (!child->ActiveSelf())
            continue;
        if (const std::optional<Rect> part = Covered(*child))
            covered =
                covered ? Rect::FromMinMax(glm::min(covered->Min(), part->Min()), glm::max(covered->Max(), part->Max()))
                        : part;
    }
    return covered;
}

} // namespace

void TutorialPointer::Init()
{
    _windowEvents += GameUI::Instance()->WindowOpened.Subscribe([this](BaseWindow& window, bool opened) {
        (dynamic_cast<InventoryGroupWindow*>(&window) ? _inventoryOpen : _otherWindowOpen) = opened;
        Refresh();
    });
}

void TutorialPointer::SetUITarget(Engine::Handle<Ui::RectTransform> target, Pivot pivot, TargetState targetState)
{
    _currentUITarget = std::move(target);
    _currentPivot = pivot;
    _targetState = targetState;
    Refresh();
}

void TutorialPointer::SetWorldTarget(Vector2 worldPos)
{
    _currentUITarget.Reset();
    _worldTargetPos = worldPos;
    _targetState = TargetState::World;
    if (const Engine::Camera* camera = Engine::Camera::Main())
        GetRect().SetScreenPosition(camera->WorldToScreenPoint(worldPos));
    Refresh();
}

void TutorialPointer::Enable()
{
    _wanted = true;
    Refresh();
}

void TutorialPointer::Disable()
{
    _wanted = false;
    Refresh();
}

void TutorialPointer::Refresh()
{
    const bool behindInventory = _targetState == TargetState::World || _targetState == TargetState::HUD;
    GetGameObject().SetActive(_wanted && !_otherWindowOpen && !(_inventoryOpen && behindInventory));
}

void TutorialPointer::LateUpdate()
{
    if (!_currentUITarget)
        return;
    // Beside the inventory's side tabs a 4:3 screen leaves no room: the pointer turns to the other side of its target.
    const Rect element = _currentUITarget->ScreenRect();
    if (!SitBeside(element, _currentPivot))
        SitBeside(element, Opposite(_currentPivot));
}

// The pointer's tip touches the element's side, so that it covers nothing of what it points at, and its picture bobs
// away from there. Squeezed against the screen's edge, it shrinks to fit, down to a little less than a half.
bool TutorialPointer::SitBeside(const Rect& element, Pivot pivot)
{
    constexpr float Gap = 4; // pixels
    constexpr float LeastScale = 0.45f;
    constexpr float Sway = 14; // units of the canvas, at the pointer's own scale
    const Seat seat = SeatAt(pivot);
    const Vector2 axis = glm::abs(seat.offset);
    const Ui::Canvas* canvas = GetRect().RootCanvas();
    const float swayPixels = Sway * (canvas ? canvas->PixelsPerUnit() : 1);
    const Rect screen = Rect::FromMinMax({0, 0}, Engine::Screen::Size());
    const auto place = [&](float scale) {
        GetGameObject().SetLocalScale({scale, scale});
        GetGameObject().SetLocalRotation(seat.rotation);
        GetRect().SetScreenPosition(element.Center());
        const std::optional<Rect> own = Covered(GetGameObject());
        const Vector2 reach =
            own ? own->Size() / 2.0f + Gap - (own->Center() - element.Center()) * seat.offset : Vector2(0);
        GetRect().SetScreenPosition(element.Center() + seat.offset * (element.Size() / 2.0f + reach));
        std::optional<Rect> covered = Covered(GetGameObject());
        if (covered) // with its sway
            *covered = Rect::FromMinMax(glm::min(covered->Min(), covered->Min() + seat.offset * swayPixels * scale),
                                        glm::max(covered->Max(), covered->Max() + seat.offset * swayPixels * scale));
        return covered;
    };
    const auto onScreen = [&](const std::optional<Rect>& covered) {
        return !covered || covered->Intersection(screen) == *covered;
    };

    const std::optional<Rect> whole = place(1);
    if (onScreen(whole) || !whole || seat.offset == Vector2(0))
        return onScreen(whole);
    const Vector2 room = (seat.offset.x + seat.offset.y > 0 ? screen.Max() - element.Max() : element.Min()) - Gap;
    const float scale = glm::dot(room, axis) / glm::dot(whole->Size(), axis);
    return scale >= LeastScale && onScreen(place(std::min(scale, 1.0f) * 0.99f));
}

} // namespace Quorvale
