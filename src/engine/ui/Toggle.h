#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Quorvale::Engine::Ui {

class Toggle;

// At most one of its toggles is on. The old one reports off before the new one reports on.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false; // otherwise an active toggle goes off only by another going on

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle* kept);

    std::vector<Handle<Toggle>> _toggles;
};

class Toggle : public Selectable {
public:
    // Raised by every change, from a click or from code.
    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    // An object that is active while the toggle is on.
    void SetMark(GameObject* mark);

    void OnPointerClick(const PointerEvent& event) override;

private:
    friend class ToggleGroup;

    void Show(bool isOn);

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<GameObject> _mark;
};

} // namespace Quorvale::Engine::Ui
