/*
 * Raises Clicked for a click that arrives while the button is interactable and ignores other
 * clicks.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Quorvale::Engine::Ui {

class Button : public Selectable {
public:
    Event<> Clicked;

    void OnPointerClick(const PointerEvent&) override
    {
        if (Interactable())
            Clicked.Raise();
    }
};

} // namespace Quorvale::Engine::Ui
