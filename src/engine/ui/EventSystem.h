#pragma once

#include "engine/ui/PointerHandler.h"

#include <map>

namespace Quorvale::Engine {
struct Finger;
}

namespace Quorvale::Engine::Ui {

class InputField;

// Hands fingers, the mouse and typed text to the elements of the screen canvases, before each frame's Update.
class EventSystem final {
public:
    static constexpr int DefaultDragThreshold = 10;

    int dragThreshold = DefaultDragThreshold; // pixels

    void Update();

    // The topmost element there that takes pointers, or null.
    GameObject* ObjectAt(Vector2 screen) const;
    // What a press there would reach, or null.
    PointerHandler* HandlerAt(Vector2 screen) const;

    InputField* Focus() const { return _focus.Get(); }
    void SetFocus(InputField* field);

private:
    struct Pointer {
        PointerEvent event;
        Handle<PointerHandler> entered;
        Handle<PointerHandler> pressed;
        Handle<PointerHandler> dragged;
        bool isDragging = false;
    };

    void Track(const Finger& finger);
    void MoveTo(Pointer& pointer, Vector2 position);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Lift(Pointer& pointer, bool cancelled);
    void Enter(Pointer& pointer, PointerHandler* handler);
    void TrackMouse();
    void TypeIntoFocus();

    std::map<int, Pointer> _fingers;
    Pointer _mouse;
    Handle<InputField> _focus;
};

} // namespace Quorvale::Engine::Ui
