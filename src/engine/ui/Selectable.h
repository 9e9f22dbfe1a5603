#pragma once

#include "engine/ui/PointerHandler.h"

namespace Quorvale::Engine::Ui {

// A control that shows when it is hovered, pressed or disabled.
class Selectable : public PointerHandler {
public:
    float pressDepth = 0.05f; // the share of its size by which it sinks

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void ShowState();

    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace Quorvale::Engine::Ui
