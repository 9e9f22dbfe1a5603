/*
 * Keeps three flags and turns them into one feedback pose whenever one of them is set. Pointer
 * events are recorded even while the control is not interactable, so its look is right as soon as
 * it becomes so again.
 */
#include "engine/ui/Selectable.h"

namespace Quorvale::Engine::Ui {
namespace {

constexpr Color PressedTint{0.84f, 0.82f, 0.84f, 1};
constexpr Color DisabledTint{0.7f, 0.62f, 0.7f, 1};

} // namespace

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    _hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    _hovered = false;
    ShowState();
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    _pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    _pressed = false;
    ShowState();
}

void Selectable::OnDisable()
{
    _hovered = _pressed = false;
    ShowState();
}

void Selectable::ShowState()
{
    // The whole pose is replaced, so fields not named return to their defaults. Pressed shows only
    // while hovered too; a depth of 0.05 gives scale 0.95 when pressed and 1.025 when hovered.
    Pose& pose = GetRect().feedback;
    if (!_interactable)
        pose = {.tint = DisabledTint};
    else if (_pressed && _hovered)
        pose = {.scale = Vector2(1 - pressDepth), .tint = PressedTint};
    else
        pose = {.scale = Vector2(_hovered ? 1 + pressDepth / 2 : 1)};
}

} // namespace Quorvale::Engine::Ui
