#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "ui/InfoView.h"
#include "ui/Toolkit.h"

#include <string>

namespace Quorvale {

// Shows one short message at a time; a new one replaces the last.
class AlertTextController final : public Engine::Behaviour {
public:
    static constexpr float Duration = 2;

    explicit AlertTextController(Engine::GameObject& object);

    // Without a `textField` the message stands on a plaque at the place that `info` names.
    void ShowAlert(Ui::Text* textField, std::string text, InfoView info);
    // Moves the plaque off what the finger is on, a rectangle of the screen: above it, or else below it.
    void KeepClearOf(const Rect& touched);
    void EndAlert();

private:
    Ui::Text& _alertTextField;
    Ui::Image& _alertTextFieldBackground;
    Ui::RectTransform& _fromBackpack;
    Ui::RectTransform& _aboveHotbar;
    Engine::RoutineHandle _alertRoutine;
    Engine::Handle<Ui::Text> _alertText;
};

} // namespace Quorvale
