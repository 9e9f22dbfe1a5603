#pragma once

#include "engine/ui/Element.h"

#include <vector>

namespace Quorvale::Engine::Ui {

struct PointerEvent {
    int pointerId = 0;
    Vector2 position{0, 0}; // screen pixels
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0}; // since the last event
    std::vector<GameObject*>
        hovered; // the topmost object under the pointer, then its ancestors; valid during the event
};

// Receives the pointer events of its object and of the children that handle none themselves.
// Up goes to the handler that was pressed, wherever the pointer is by then; click follows if the pointer is still over
// it and no other handler took the drag.
class PointerHandler : public Element {
public:
    virtual bool TakesPresses() const { return true; }
    virtual bool TakesDrags() const { return false; }
    virtual bool TakesWheel() const { return false; }

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Positive notches turn away from the user.
    virtual void OnWheel(float /*notches*/) {}
};

} // namespace Quorvale::Engine::Ui
