#include "progression/tutorial/TutorialPointer.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "ui/GameUI.h"
#include "ui/inventory/InventoryGroupWindow.h"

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
    const Rect element = _currentUITarget->ScreenRect();
    const Seat seat = SeatAt(_currentPivot);
    GetRect().SetScreenPosition(element.Center() + seat.offset * element.Size());
    GetGameObject().SetLocalRotation(seat.rotation);
}

} // namespace Quorvale
