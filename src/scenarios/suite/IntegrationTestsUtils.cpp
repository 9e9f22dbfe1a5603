/*
 * Drives the interface and the joystick for the scenarios. Objects are looked up by path at the
 * moment of use, so a window must be shown before its controls are clicked. Waiting goes through
 * Poll, which tests a condition once a frame, while clicks and value changes go through
 * FindControl, whose exceptions are turned into scenario failures. The named inventory helpers at
 * the end are fixed paths on top of those clicks.
 */
#include "scenarios/suite/IntegrationTestsUtils.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "player/IPlayerClient.h"
#include "ui/input/TabletInput.h"

#include <fmt/core.h>

namespace Quorvale::Tests {
namespace {

namespace Ui = Engine::Ui;

// Fails with the message at the time-out, unless that is empty.
Routine Poll(std::function<bool()> condition, float timeout, std::string failure)
{
    // The condition is tested before the clock, so one that already holds returns without waiting
    // a frame, and one that comes true during a long frame still succeeds. Even a timeout of 0
    // gives a second test one frame later.
    const float start = Engine::Time::Now();
    while (!condition()) {
        if (Engine::Time::Now() - start > timeout) {
            // An empty message makes this check pass, and the wait then ends quietly with the
            // condition still unmet.
            Check(failure.empty(), failure);
            co_return;
        }
        co_await Sleep();
    }
}

// Throws instead of calling Fail, so that the callers' catch blocks can add the path and value to
// the message. A hidden object is reported as "null", just like a missing one.
template <class Control>
Control& FindControl(const std::string& path, std::string_view operation)
{
    Engine::GameObject* object = Engine::GameObject::Find(path);
    Control* control = object ? object->GetComponent<Control>() : nullptr;
    if (!control)
        throw std::runtime_error(fmt::format("{} fail! Obj is: {}", operation, object ? object->Name() : "null"));
    return *control;
}

template <class Control>
void ClickWith(const std::string& path, std::source_location place, void (*press)(Control&))
{
    try {
        // The listeners run inside this try as well, so a standard exception thrown by one of them
        // is also reported as a failed click, at the scenario's own place.
        press(FindControl<Control>(path, "Click"));
    } catch (const std::exception& error) {
        Fail(fmt::format("Click failed on gameObject with name: {} Message is: {}", path, error.what()), place);
    }
}

// Scripts only the next move, so PlayerMove calls it again in every frame. The reference casts
// throw std::bad_cast if the player is not an IPlayerClient or its input is not a TabletInput.
void ScriptMove(IPlayer& player, Vector2 input)
{
    dynamic_cast<TabletInput&>(*dynamic_cast<IPlayerClient&>(player).Input()).ScriptNextMove(input);
}

} // namespace

bool IsActive(const std::string& path)
{
    return Engine::GameObject::Find(path) != nullptr;
}

Engine::GameObject* FindShownOrHidden(const std::string& path)
{
    // The whole path is compared with each root's name and then handed to that root as a child
    // path. The first match in root order wins, so a path found under two roots gives the earlier
    // one.
    for (Engine::GameObject* root : Engine::GameObject::Roots()) {
        if (root->Name() == path)
            return root;
        if (Engine::GameObject* found = root->FindChild(path))
            return found;
    }
    return nullptr;
}

Routine Sleep(float seconds)
{
    co_await Engine::Seconds{seconds};
}

Routine WaitForActive(std::string path, float timeout, bool obligatorily)
{
    // This is not a coroutine: its parameters are gone once it returns, so the lambda must hold
    // its own copy of the path. With obligatorily false the time-out is silent, and the caller has
    // to look for itself whether the object came.
    return Poll([path] { return IsActive(path); }, timeout,
                obligatorily ? "WaitForActive: timeout! Obj is: " + path : "");
}

Routine WaitForDeactive(std::string path, float timeout)
{
    return Poll([path] { return !IsActive(path); }, timeout, "WaitForDeactive: timeout! Obj is: " + path);
}

Routine WaitForSceneActive(std::string name, float timeout)
{
    return Poll([name] { return Engine::Scenes::ActiveName() == name; }, timeout, "WaitUntilSceneActive: timeout!");
}

template <>
void Click<Button>(const std::string& path, std::source_location place)
{
    ClickWith<Button>(path, place, [](Button& button) { button.Clicked.Raise(); });
}

template <>
void Click<Toggle>(const std::string& path, std::source_location place)
{
    ClickWith<Toggle>(path, place, [](Toggle& toggle) {
        // The state changes before the event is raised, so listeners receive the new value and
        // also find it in the toggle.
        toggle.SetIsOn(!toggle.IsOn());
        toggle.ValueChanged.Raise(toggle.IsOn());
    });
}

void ClickMyToggle(const std::string& path, std::source_location place)
{
    ClickWith<Toggle>(path, place, [](Toggle& toggle) { toggle.OnPointerClick({}); });
}

template <class Control>
void SetValue(const std::string& path, const std::string& value)
{
    try {
        Control& control = FindControl<Control>(path, "SetValue");
        // The text is used as it is for an input field, parsed as a whole number for a dropdown,
        // such as "2", and as a decimal for the others. If it does not parse, value() throws and
        // the catch below reports it.
        if constexpr (std::same_as<Control, Ui::InputField>)
            control.SetText(value);
        else if constexpr (std::same_as<Control, Ui::Dropdown>)
            control.ValueChanged.Raise(Engine::Text::ParseInt(value).value());
        else
            control.ValueChanged.Raise(Engine::Text::ParseFloat(value).value());
    } catch (const std::exception& error) {
        Fail(fmt::format("SetValue failed on gameObject with name: {} and value: {} Message is: {}", path, value,
                         error.what()));
    }
}

// The header only declares the template, so these are the control types that link. A further type
// needs its own line here.
template void SetValue<Ui::InputField>(const std::string&, const std::string&);
template void SetValue<Ui::Dropdown>(const std::string&, const std::string&);
template void SetValue<Ui::Slider>(const std::string&, const std::string&);
template void SetValue<Ui::Scrollbar>(const std::string&, const std::string&);

Routine PlayerMove(IPlayer& player, Vector2 input, float time)
{
    // Adds up the length of each frame after it has passed. With time 1 and frames of 0.25 seconds
    // the input is sent four times; with time 0 it is not sent at all.
    for (float held = 0; held < time; held += Engine::Time::Delta()) {
        ScriptMove(player, input);
        co_await Engine::NextFrame{};
    }
}

Routine PlayerMove(IPlayer& player, Vector2 input, Vector2i endPosition)
{
    // Ends only on exact equality, so endPosition must be a cell that this input really brings the
    // player to. If the player already stands there, nothing is sent.
    while (player.CurrentPosWorld() != endPosition) {
        ScriptMove(player, input);
        co_await Engine::NextFrame{};
    }
}

void SelectItemInInventory(const std::string& cell, std::source_location place)
{
    // Passes place on, so that a failed click is reported at the scenario's line and not at this
    // one.
    ClickMyToggle("InventoryWindow/ADS container/GridController/ScrollPanel/ScrollRect/Grid/" + cell + "/Toggle",
                  place);
}

void EquipItem()
{
    Click("InventoryWindow/BackpackWindow/ADS container/BackpackButtons/EquipButton");
}

void CloseInventory()
{
    Click("InventoryWindow/ADS container/CloseButton");
}

void CraftToggle()
{
    ClickMyToggle("InventoryWindow/ADS container/LeftPanel/CraftToggle");
}

void CraftButton()
{
    Click("InventoryWindow/CraftWindow/ADS container/CraftButton");
}

} // namespace Quorvale::Tests
