#pragma once

#include "core/Vector2i.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "scenarios/runner/Scenario.h"

#include <source_location>
#include <string>

// How scenarios touch the interface and the joystick. Objects are named by paths, as for GameObject::Find;
// times are seconds of engine time.
namespace Quorvale {

class IPlayer;

namespace Engine::Ui {
class Button;
class Dropdown;
class InputField;
class Scrollbar;
class Slider;
class Toggle;
} // namespace Engine::Ui

namespace Tests {

using Engine::Routine;
using Engine::Ui::Button;
using Engine::Ui::Toggle;

inline constexpr float DefaultTimeout = 5;

bool IsActive(const std::string& path);
// Shown or not; null when nothing answers to the path.
Engine::GameObject* FindShownOrHidden(const std::string& path);

// Fails when the object is hidden or has no such component.
template <class Component>
Component& GetComponentAt(const std::string& path, std::source_location place = std::source_location::current())
{
    Engine::GameObject* object = Engine::GameObject::Find(path);
    Component* component = object ? object->GetComponent<Component>() : nullptr;
    if (!component)
        Fail("Null: " + path, place);
    return *component;
}

// 0 or less waits one frame.
Routine Sleep(float seconds = 0);
Routine WaitForActive(std::string path, float timeout = DefaultTimeout, bool obligatorily = true);
Routine WaitForDeactive(std::string path, float timeout = DefaultTimeout);
Routine WaitForSceneActive(std::string name, float timeout = DefaultTimeout);

// Calls the listeners of a Button or a Toggle directly, interactable or not.
template <class Control = Button>
void Click(const std::string& path, std::source_location place = std::source_location::current());
template <>
void Click<Button>(const std::string& path, std::source_location place);
template <>
void Click<Toggle>(const std::string& path, std::source_location place);
// A pointer click, which obeys the toggle's own rules.
void ClickMyToggle(const std::string& path, std::source_location place = std::source_location::current());
// Sets an InputField's text; of a Slider, Scrollbar or Dropdown it only tells the listeners.
template <class Control>
void SetValue(const std::string& path, const std::string& value);

template <class Control = Button>
Routine ClickAndWait(std::string path, float waitSecs = 0.25f)
{
    Click<Control>(path);
    co_await Sleep(waitSecs);
}

template <class Control>
Routine SetValueAndWait(std::string path, std::string value, float waitSecs = 0.25f)
{
    SetValue<Control>(path, value);
    co_await Sleep(waitSecs);
}

template <class Control = Button>
Routine WaitForActiveAndClick(std::string path, float waitAfter = 0, float timeout = DefaultTimeout,
                              bool obligatorily = true)
{
    co_await WaitForActive(path, timeout, obligatorily);
    co_await ClickAndWait<Control>(path, waitAfter);
}

template <class Control>
Routine WaitForActiveAndSetValue(std::string path, std::string value, float waitAfter = 0,
                                 float timeout = DefaultTimeout)
{
    co_await WaitForActive(path, timeout);
    co_await SetValueAndWait<Control>(path, value, waitAfter);
}

// Holds the movement joystick for a time, or until the player stands exactly on a cell.
Routine PlayerMove(IPlayer& player, Vector2 input, float time);
Routine PlayerMove(IPlayer& player, Vector2 input, Vector2i endPosition);

// By the name of a cell of the grid, such as "ShopItem_Stone" or "CraftItem_Torch".
void SelectItemInInventory(const std::string& cell, std::source_location place = std::source_location::current());
void EquipItem();
void CloseInventory();
void CraftToggle();
void CraftButton();

} // namespace Tests
} // namespace Quorvale
