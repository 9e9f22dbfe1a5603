/*
 * Turns fingers, the mouse and keystrokes into calls on the handlers they concern. Update goes
 * through the fingers first, then the mouse, then the keys for the focused field. Each pointer
 * remembers the handler it is over, the one it pressed and the one it may drag: MoveTo renews the
 * first, Press sets the others and Lift clears them. A callback may hide or destroy any of them,
 * so Live is asked again before a remembered handler is called.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toolkit.h"

#include <algorithm>
#include <utility>

namespace Quorvale::Engine::Ui {
namespace {

// The hovered objects run from the one that was hit up to its root, so the nearest handler wins,
// and a picture without one leaves the press to the button around it.
PointerHandler* FirstHandler(const PointerEvent& event, bool (PointerHandler::*takes)() const)
{
    for (const GameObject* object : event.hovered) {
        for (const auto& component : object->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && handler->IsActiveAndEnabled() && (handler->*takes)())
                return handler;
        }
    }
    return nullptr;
}

// Earlier handlers may have hidden or destroyed it.
PointerHandler* Live(const Handle<PointerHandler>& handler)
{
    return handler && handler->IsActiveAndEnabled() ? handler.Get() : nullptr;
}

// Whether the element is drawn at all: a panel may hide by fading out rather than by going inactive.
bool IsShown(const RectTransform& element)
{
    for (const RectTransform* rect = &element; rect; rect = rect->ParentRect()) {
        if (rect->animation.tint.a <= 0 || rect->feedback.tint.a <= 0)
            return false;
    }
    return true;
}

} // namespace

void EventSystem::Update()
{
    for (const Finger& finger : Input::Fingers())
        Track(finger);
    TrackMouse();
    // A hidden field gives up the keys, which would otherwise type into it instead of moving the player.
    if (_focus && !IsShown(_focus->GetRect()))
        SetFocus(nullptr);
    TypeIntoFocus();
}

// Makes a new list for every call, so it sees what earlier handlers changed in the same update.
GameObject* EventSystem::ObjectAt(Vector2 screen) const
{
    return DrawList(Toolkit::Instance().Canvases(), DrawList::Purpose::Pointing).ObjectAt(screen);
}

// Leaves the pointers alone, so asking causes no enter or exit.
PointerHandler* EventSystem::HandlerAt(Vector2 screen) const
{
    PointerEvent event;
    for (GameObject* object = ObjectAt(screen); object; object = object->Parent())
        event.hovered.push_back(object);
    return FirstHandler(event, &PointerHandler::TakesPresses);
}

void EventSystem::SetFocus(InputField* field)
{
    _focus = field;
    Input::SetWantsText(field != nullptr);
}

void EventSystem::Track(const Finger& finger)
{
    Pointer& pointer = finger.isMouse ? _mouse : _fingers[finger.index];
    pointer.event.pointerId = finger.index;
    MoveTo(pointer, finger.position);
    // Returns before Drag, so a finger that has just come down drags nothing yet.
    if (finger.phase == FingerPhase::Down)
        return Press(pointer);

    Drag(pointer);
    if (finger.phase != FingerPhase::Up)
        return;
    Lift(pointer, finger.cancelled);
    if (!finger.isMouse) {
        // A lifted finger hovers over nothing, so its handler gets an exit. The pointer lives in
        // the map and must not be touched after the erase; the mouse stays where it is.
        Enter(pointer, nullptr);
        _fingers.erase(finger.index);
    }
}

void EventSystem::MoveTo(Pointer& pointer, Vector2 position)
{
    PointerEvent& event = pointer.event;
    // The exchange stores the new position and yields the old one: a move from (10, 10) to (13,
    // 10) gives (3, 0).
    event.delta = position - std::exchange(event.position, position);
    event.hovered.clear();
    for (GameObject* object = ObjectAt(position); object; object = object->Parent())
        event.hovered.push_back(object);
    Enter(pointer, FirstHandler(event, &PointerHandler::TakesPresses));
}

void EventSystem::Press(Pointer& pointer)
{
    pointer.event.pressPosition = pointer.event.position;
    // A finger seen for the first time has no earlier position, so the difference that MoveTo took
    // is no movement.
    pointer.event.delta = {0, 0};
    pointer.pressed = pointer.entered;
    // May be another handler than the pressed one, such as a list that scrolls around a button.
    pointer.dragged = FirstHandler(pointer.event, &PointerHandler::TakesDrags);
    pointer.isDragging = false;
    if (_focus && pointer.event.hovered.empty())
        SetFocus(nullptr);
    if (PointerHandler* pressed = Live(pointer.pressed))
        pressed->OnPointerDown(pointer.event);
}

void EventSystem::Drag(Pointer& pointer)
{
    const PointerEvent& event = pointer.event;
    if (event.delta == Vector2(0) || !Live(pointer.dragged))
        return;
    if (!pointer.isDragging) {
        // Measured from the press rather than the last update, so slow moves add up: with a
        // threshold of 10, steps of 3 pixels begin the drag at the fourth.
        if (glm::distance(event.position, event.pressPosition) < static_cast<float>(dragThreshold))
            return;
        pointer.isDragging = true;
        pointer.dragged->OnBeginDrag(event);
    }
    // OnBeginDrag may have hidden or destroyed the handler, so it is looked up again.
    if (PointerHandler* dragged = Live(pointer.dragged))
        dragged->OnDrag(event);
}

void EventSystem::Lift(Pointer& pointer, bool cancelled)
{
    // The pointer is cleared before any handler runs, so the calls below work on local copies.
    const auto pressed = std::exchange(pointer.pressed, {});
    const auto dragged = std::exchange(pointer.dragged, {});
    const bool wasDragging = std::exchange(pointer.isDragging, false);
    // A click needs the pointer to be still over the handler it pressed. A drag rules it out
    // unless the same handler took both: letting go after scrolling a list clicks no button in it.
    const bool clicks = !cancelled && pressed == pointer.entered && (!wasDragging || dragged == pressed);

    if (Live(pressed))
        pressed->OnPointerUp(pointer.event);
    if (clicks && Live(pressed))
        pressed->OnPointerClick(pointer.event);
    if (wasDragging && Live(dragged))
        dragged->OnEndDrag(pointer.event);
}

void EventSystem::Enter(Pointer& pointer, PointerHandler* handler)
{
    if (pointer.entered == handler)
        return;
    if (PointerHandler* left = Live(std::exchange(pointer.entered, handler)))
        left->OnPointerExit(pointer.event);
    // The exit call may have destroyed the new handler, which the handle notices and the plain
    // pointer would not.
    if (Live(pointer.entered))
        handler->OnPointerEnter(pointer.event);
}

// While touch is in use the mouse hovers over nothing, except when its wheel turns and needs a
// target.
void EventSystem::TrackMouse()
{
    // A mouse that has never moved is nowhere.
    if ((Input::UsesTouch() && Input::Wheel() == 0) || Input::MousePosition() == Vector2(0))
        return Enter(_mouse, nullptr);
    // Track has already moved a mouse that counts as a finger; moving it again would set its delta
    // to zero.
    if (std::ranges::none_of(Input::Fingers(), &Finger::isMouse))
        MoveTo(_mouse, Input::MousePosition());
    if (PointerHandler* handler =
            Input::Wheel() != 0 ? FirstHandler(_mouse.event, &PointerHandler::TakesWheel) : nullptr)
        handler->OnWheel(Input::Wheel());
}

void EventSystem::TypeIntoFocus()
{
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Asked before each stroke, since a key may end the focus; the strokes after it are then
        // dropped.
        if (!_focus)
            return;
        if (stroke.key)
            _focus->Press(*stroke.key);
        else
            _focus->Type(stroke.text);
    }
}

} // namespace Quorvale::Engine::Ui
