/*
 * Switches a toggle by click or code and keeps its group to a single one that is on. State and
 * mark change before any event is raised.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace Quorvale::Engine::Ui {

void ToggleGroup::SwitchOffAllBut(const Toggle* kept)
{
    // Handlers may change the group.
    for (const auto& toggle : std::vector(_toggles)) {
        if (toggle && toggle != kept && toggle->_isOn) {
            // Show is used because SetIsOn would refuse to switch off an active toggle in a group
            // that does not allow it.
            toggle->Show(false);
            toggle->ValueChanged.Raise(false);
        }
    }
}

void Toggle::SetIsOn(bool isOn)
{
    if (isOn == _isOn)
        return;
    ToggleGroup* group = Group();
    if (!isOn && group && !group->allowSwitchOff && GetGameObject().ActiveInHierarchy())
        return;

    // This toggle is on before the others go off, so their handlers already see the new choice.
    Show(isOn);
    if (isOn && group)
        group->SwitchOffAllBut(this);
    ValueChanged.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // Leaving the old group also clears out handles of toggles that no longer exist.
    if (_group)
        std::erase_if(_group->_toggles, [this](const auto& toggle) { return !toggle || toggle == this; });
    _group = group;
    if (!group)
        return;
    group->_toggles.emplace_back(this);
    if (_isOn)
        group->SwitchOffAllBut(this);
}

void Toggle::SetMark(GameObject* mark)
{
    _mark = mark;
    Show(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (Interactable())
        SetIsOn(!_isOn);
}

void Toggle::Show(bool isOn)
{
    _isOn = isOn;
    if (_mark)
        _mark->SetActive(isOn);
}

} // namespace Quorvale::Engine::Ui
