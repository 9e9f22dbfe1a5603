#include "progression/tutorial/TutorialPointer.h"

#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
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

bool TutorialPointer::SitBeside(const Rect& element, Pivot pivot)
{
    const Seat seat = SeatAt(pivot);
    GetRect().SetScreenPosition(element.Center() + seat.offset * element.Size());
    GetGameObject().SetLocalRotation(seat.rotation);
    const Rect screen = Rect::FromMinMax({0, 0}, Engine::Screen::Size());
    const std::optional<Rect> covered = Covered(GetGameObject());
    return !covered || covered->Intersection(screen) == *covered;
}

} // namespace Quorvale
