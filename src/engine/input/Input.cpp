/*
 * Queues input events and plays them into one shared state when a frame begins, so finger, key and
 * mouse queries answer the same until the next. The Feed functions only append closures;
 * BeginFrame clears the last frame's edges and then runs the closures in order. A closure that
 * would hide a change made this frame answers false, and it and everything behind it wait for the
 * next BeginFrame. Key down and key up fed together thus show as a press in one frame and a
 * release in the following one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvale::Engine {

double Finger::HeldSeconds() const
{
    // A page busy past a long press hands the press over late, and a browser hands over the lift only once the press
    // has been taken: a frame later, or on a loaded machine a few. Until the press has been shown for most of a long
    // press, a finger whose lift is not known holds no longer than it has been shown.
    constexpr double LiftPatience = 0.4;
    const double now = Input::Now();
    if (IsLifting())
        return std::min(liftTime, now) - pressTime;
    // With a press stamped 1.0 and first shown at 1.5, the answer at 1.6 is 0.1 and not 0.6. At
    // 2.0 it has been shown for 0.5, so the full 1.0 counts.
    const double shown = now - shownTime;
    return shown < LiftPatience ? std::min(shown, now - pressTime) : now - pressTime;
}

namespace Input {
namespace {

struct Switch {
    bool held = false;
    bool changed = false; // this frame

    // False when it has already flipped this frame.
    bool Set(bool down)
    {
        // A repeat is consumed without touching changed, so WasPressed stays false for it. A
        // retried event whose flip already took place also passes here.
        if (held == down)
            return true;
        if (changed)
            return false;
        held = down;
        changed = true;
        return true;
    }
};

// An event answers false when it would undo something that this frame has yet to see; it then waits, and so do
// those behind it.
struct PendingEvent {
    // May run several times, once per frame until it answers true, so whatever it does before
    // answering false must bear repeating.
    std::function<bool()> apply;
    // Of a finger's press or lift, whose time is known before it shows.
    std::optional<int> pressed;
    std::optional<int> lifted;
    double time = 0;
};

struct State {
    std::deque<PendingEvent> pending;
    double now = 0;
    std::vector<Finger> fingers;
    std::vector<Keystroke> keystrokes;
    std::array<Switch, static_cast<size_t>(Key::Count)> keys;
    std::array<Switch, static_cast<size_t>(MouseButton::Count)> buttons;
    Vector2 mouse{};
    float wheel = 0;
    bool usesTouch = false;
    bool wantsText = false;
} state;

Switch& SwitchOf(Key key)
{
    return state.keys[static_cast<size_t>(key)];
}
Switch& SwitchOf(MouseButton button)
{
    return state.buttons[static_cast<size_t>(button)];
}

// Press keeps at most one finger per index, so the first match is the only one. The pointer goes
// stale once the vector grows or is erased from.
Finger* FindFinger(int index)
{
    const auto found = std::ranges::find(state.fingers, index, &Finger::index);
    return found == state.fingers.end() ? nullptr : &*found;
}

// Runs when an event is applied, not when it is fed, so an unstamped event that waited takes the
// later frame's time. A stamp ahead of the frame is capped, which keeps held times from going
// negative.
double TimeOf(double stamp)
{
    return std::isnan(stamp) ? state.now : std::min(stamp, state.now);
}

bool Press(int index, Vector2 position, bool isMouse, double time)
{
    // A second press of a finger still down is dropped. If the old finger is Up this frame, the
    // press waits until BeginFrame has erased it.
    if (const Finger* finger = FindFinger(index))
        return finger->phase != FingerPhase::Up;
    state.fingers.push_back(
        {.index = index, .position = position, .isMouse = isMouse, .pressTime = TimeOf(time), .shownTime = state.now});
    state.usesTouch = !isMouse;
    return true;
}

bool Move(int index, Vector2 position, bool isMouse)
{
    Finger* finger = FindFinger(index);
    // Moves without a matching finger still down are consumed, not kept, since a false here would
    // hold up the whole queue.
    if (!finger || finger->isMouse != isMouse || finger->phase == FingerPhase::Up || finger->position == position)
        return true;
    if (finger->phase == FingerPhase::Down)
        return false;
    // Several moves in one frame add up: x going from 10 to 13 to 15 leaves a delta of 5.
    finger->delta += position - finger->position;
    finger->position = position;
    finger->phase = FingerPhase::Moved;
    return true;
}

bool Lift(int index, bool isMouse, double time)
{
    Finger* finger = FindFinger(index);
    if (!finger || finger->isMouse != isMouse)
        return true;
    if (finger->phase == FingerPhase::Down)
        return false;
    finger->phase = FingerPhase::Up;
    // A lift stamped before its press, say 1.99 against 2.00, becomes 2.00, so the finger was held
    // for 0 seconds.
    finger->liftTime = std::max(TimeOf(time), finger->pressTime);
    return true;
}

// A finger whose lift waits behind its press has been held only until then.
void NoteWaitingLifts()
{
    std::vector<int> pressedAgain;
    for (const PendingEvent& event : state.pending) {
        if (event.pressed)
            pressedAgain.push_back(*event.pressed);
        // A lift queued behind a new press of the same index belongs to that press. With up, down,
        // up waiting for finger 0, only the first up dates the finger now shown.
        if (!event.lifted || std::ranges::find(pressedAgain, *event.lifted) != pressedAgain.end())
            continue;
        if (Finger* finger = FindFinger(*event.lifted); finger && finger->phase != FingerPhase::Up)
            finger->liftTime = std::max(TimeOf(event.time), finger->pressTime);
    }
}

void Add(std::function<bool()> apply)
{
    state.pending.push_back({.apply = std::move(apply)});
}

} // namespace

double Now()
{
    return state.now;
}

// The span views the live vector, which BeginFrame and Reset change, so don't keep it past the
// frame. Fingers lifted this frame are still in it.
std::span<const Finger> Fingers()
{
    return state.fingers;
}

int ActiveFingerCount()
{
    return static_cast<int>(
        std::ranges::count_if(state.fingers, [](const Finger& finger) { return finger.phase != FingerPhase::Up; }));
}

bool UsesTouch()
{
    return state.usesTouch;
}
Vector2 MousePosition()
{
    return state.mouse;
}
bool IsHeld(MouseButton button)
{
    return SwitchOf(button).held;
}
bool WasPressed(MouseButton button)
{
    // A switch flips at most once a frame, so held together with changed can only mean the down
    // edge.
    return IsHeld(button) && SwitchOf(button).changed;
}
bool WasReleased(MouseButton button)
{
    return !IsHeld(button) && SwitchOf(button).changed;
}
float Wheel()
{
    return state.wheel;
}
bool IsHeld(Key key)
{
    return SwitchOf(key).held;
}
bool WasPressed(Key key)
{
    return IsHeld(key) && SwitchOf(key).changed;
}
bool WasReleased(Key key)
{
    return !IsHeld(key) && SwitchOf(key).changed;
}
std::span<const Keystroke> Keystrokes()
{
    return state.keystrokes;
}
void SetWantsText(bool wanted)
{
    state.wantsText = wanted;
}
bool WantsText()
{
    return state.wantsText;
}

void BeginFrame(double now)
{
    // The time comes first because the events applied below are dated by it. Erasing Up fingers
    // and resetting phases and flags must also precede them, or waiting events would be refused
    // again.
    state.now = now;
    std::erase_if(state.fingers, [](const Finger& finger) { return finger.phase == FingerPhase::Up; });
    for (Finger& finger : state.fingers) {
        finger.phase = FingerPhase::Stationary;
        finger.delta = {};
    }
    for (Switch& key : state.keys)
        key.changed = false;
    for (Switch& button : state.buttons)
        button.changed = false;
    state.keystrokes.clear();
    state.wheel = 0;

    // Stopping at the first refusal keeps the events in the order they were fed.
    while (!state.pending.empty() && state.pending.front().apply())
        state.pending.pop_front();
    NoteWaitingLifts();
}

void Reset()
{
    state = {};
}

namespace Feed {

void FingerDown(int index, Vector2 position, double time)
{
    state.pending.push_back({.apply = [=] { return Press(index, position, false, time); }, .pressed = index});
}

void FingerMove(int index, Vector2 position)
{
    Add([=] { return Move(index, position, false); });
}

void FingerUp(int index, double time)
{
    state.pending.push_back({.apply = [=] { return Lift(index, false, time); }, .lifted = index, .time = time});
}

void MouseMove(Vector2 position)
{
    Add([=] {
        // While the move waits behind a fresh press, the mouse position stays at the press point
        // too.
        if (!Move(0, position, true))
            return false;
        state.mouse = position;
        return true;
    });
}

// The left button is finger 0, whose times matter; the others are no finger.
void MouseDown(MouseButton button, double time)
{
    const bool left = button == MouseButton::Left;
    // The position is read when the press is applied, after the moves queued ahead of it. If Press
    // refuses, the retry finds the switch already held and goes straight on to Press.
    state.pending.push_back({
        .apply = [=] { return SwitchOf(button).Set(true) && (!left || Press(0, state.mouse, true, time)); },
        .pressed = left ? std::optional(0) : std::nullopt,
    });
}

void MouseUp(MouseButton button, double time)
{
    const bool left = button == MouseButton::Left;
    state.pending.push_back({
        .apply = [=] { return SwitchOf(button).Set(false) && (!left || Lift(0, true, time)); },
        .lifted = left ? std::optional(0) : std::nullopt,
        .time = time,
    });
}

void Wheel(float notches)
{
    Add([=] {
        state.wheel += notches;
        return true;
    });
}

void KeyDown(Key key)
{
    Add([=] {
        if (!SwitchOf(key).Set(true))
            return false;
        // Added for repeats too, since Set answers true for a key already held.
        state.keystrokes.push_back({.text = {}, .key = key});
        return true;
    });
}

void KeyUp(Key key)
{
    Add([=] { return SwitchOf(key).Set(false); });
}

void Text(std::string text)
{
    Add([text = std::move(text)] {
        state.keystrokes.push_back({.text = text, .key = std::nullopt});
        return true;
    });
}

void ReleaseAll()
{
    Add([] {
        // A finger just pressed must show its Down frame before it can be cancelled.
        if (std::ranges::count(state.fingers, FingerPhase::Down, &Finger::phase) > 0)
            return false;
        for (Finger& finger : state.fingers) {
            // Must be read before the phase is overwritten: a finger that had already lifted
            // normally this frame isn't marked as cancelled.
            finger.cancelled = finger.phase != FingerPhase::Up || finger.cancelled;
            finger.phase = FingerPhase::Up;
            finger.liftTime = std::min(finger.liftTime, state.now);
        }
        const auto release = [](Switch& control) { return control.Set(false); };
        // Stops at the first control that was pressed this frame; the event then waits, and the
        // next try passes over those already released.
        return std::ranges::all_of(state.keys, release) && std::ranges::all_of(state.buttons, release);
    });
}

} // namespace Feed
} // namespace Input
} // namespace Quorvale::Engine
