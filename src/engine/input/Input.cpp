#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace Quorvale::Engine::Input {
namespace {

struct Switch {
    bool held = false;
    bool changed = false; // this frame

    // False when it has already flipped this frame.
    bool Set(bool down)
    {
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
using PendingEvent = std::function<bool()>;

struct State {
    std::deque<PendingEvent> pending;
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

Finger* FindFinger(int index)
{
    const auto found = std::ranges::find(state.fingers, index, &Finger::index);
    return found == state.fingers.end() ? nullptr : &*found;
}

bool Press(int index, Vector2 position, bool isMouse)
{
    if (const Finger* finger = FindFinger(index))
        return finger->phase != FingerPhase::Up;
    state.fingers.push_back({.index = index, .position = position, .isMouse = isMouse});
    state.usesTouch = !isMouse;
    return true;
}

bool Move(int index, Vector2 position, bool isMouse)
{
    Finger* finger = FindFinger(index);
    if (!finger || finger->isMouse != isMouse || finger->phase == FingerPhase::Up || finger->position == position)
        return true;
    if (finger->phase == FingerPhase::Down)
        return false;
    finger->delta += position - finger->position;
    finger->position = position;
    finger->phase = FingerPhase::Moved;
    return true;
}

bool Lift(int index, bool isMouse)
{
    Finger* finger = FindFinger(index);
    if (!finger || finger->isMouse != isMouse)
        return true;
    if (finger->phase == FingerPhase::Down)
        return false;
    finger->phase = FingerPhase::Up;
    return true;
}

} // namespace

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

void BeginFrame()
{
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

    while (!state.pending.empty() && state.pending.front()())
        state.pending.pop_front();
}

void Reset()
{
    state = {};
}

namespace Feed {

void FingerDown(int index, Vector2 position)
{
    state.pending.emplace_back([=] { return Press(index, position, false); });
}

void FingerMove(int index, Vector2 position)
{
    state.pending.emplace_back([=] { return Move(index, position, false); });
}

void FingerUp(int index)
{
    state.pending.emplace_back([=] { return Lift(index, false); });
}

void MouseMove(Vector2 position)
{
    state.pending.emplace_back([=] {
        if (!Move(0, position, true))
            return false;
        state.mouse = position;
        return true;
    });
}

void MouseDown(MouseButton button)
{
    state.pending.emplace_back(
        [=] { return SwitchOf(button).Set(true) && (button != MouseButton::Left || Press(0, state.mouse, true)); });
}

void MouseUp(MouseButton button)
{
    state.pending.emplace_back(
        [=] { return SwitchOf(button).Set(false) && (button != MouseButton::Left || Lift(0, true)); });
}

void Wheel(float notches)
{
    state.pending.emplace_back([=] {
        state.wheel += notches;
        return true;
    });
}

void KeyDown(Key key)
{
    state.pending.emplace_back([=] {
        if (!SwitchOf(key).Set(true))
            return false;
        state.keystrokes.push_back({.text = {}, .key = key});
        return true;
    });
}

void KeyUp(Key key)
{
    state.pending.emplace_back([=] { return SwitchOf(key).Set(false); });
}

void Text(std::string text)
{
    state.pending.emplace_back([text = std::move(text)] {
        state.keystrokes.push_back({.text = text, .key = std::nullopt});
        return true;
    });
}

void ReleaseAll()
{
    state.pending.emplace_back([] {
        if (std::ranges::count(state.fingers, FingerPhase::Down, &Finger::phase) > 0)
            return false;
        for (Finger& finger : state.fingers) {
            finger.cancelled = finger.phase != FingerPhase::Up || finger.cancelled;
            finger.phase = FingerPhase::Up;
        }
        const auto release = [](Switch& control) { return control.Set(false); };
        return std::ranges::all_of(state.keys, release) && std::ranges::all_of(state.buttons, release);
    });
}

} // namespace Feed
} // namespace Quorvale::Engine::Input
