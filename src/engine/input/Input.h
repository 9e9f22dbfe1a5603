#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <span>
#include <string>

namespace Quorvale::Engine {

enum class Key { A, D, S, W, Left, Right, Up, Down, Space, Escape, Enter, Backspace, Delete, Home, End, Count };
enum class MouseButton { Left, Right, Middle, Count };
enum class FingerPhase { Down, Moved, Stationary, Up };

// A finger on the screen, or the mouse, which is finger 0 while its left button is held.
// It is Down for one frame, then Moved or Stationary each frame, then Up for one frame.
struct Finger {
    int index = 0;
    FingerPhase phase = FingerPhase::Down;
    Vector2 position{};
    Vector2 delta{}; // since the last frame
    bool isMouse = false;
    bool cancelled = false; // with Up: the window lost the focus, so this is no tap
};

// Typed text, or a key press (repeats included), for a text field.
struct Keystroke {
    std::string text;
    std::optional<Key> key;
};

// The state of the player's hands, fixed for the length of a frame. Positions are screen pixels from the lower left.
// A press and its release never fall in the same frame, however quick they were. Main thread only.
namespace Input {

std::span<const Finger> Fingers();
// The fingers that are down, not counting those lifted this frame.
int ActiveFingerCount();
// Whether the pointer used last was a real finger and not the mouse.
bool UsesTouch();

Vector2 MousePosition();
bool IsHeld(MouseButton button);
bool WasPressed(MouseButton button);
bool WasReleased(MouseButton button);
// Notches turned this frame; positive is away from the player.
float Wheel();

bool IsHeld(Key key);
// True on the down edge only, never for a repeat.
bool WasPressed(Key key);
bool WasReleased(Key key);
std::span<const Keystroke> Keystrokes();

// Set by a text field while it has the focus. It calls up the system's text entry, and game keys should rest.
void SetWantsText(bool wanted);
bool WantsText();

// For the application.
void BeginFrame();
void Reset();

// Where events come in, from the window or from a test. They show from the next frame on.
namespace Feed {

void FingerDown(int index, Vector2 position);
void FingerMove(int index, Vector2 position);
void FingerUp(int index);
void MouseMove(Vector2 position);
void MouseDown(MouseButton button);
void MouseUp(MouseButton button);
void Wheel(float notches);
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string text);
void ReleaseAll();

} // namespace Feed
} // namespace Input
} // namespace Quorvale::Engine
