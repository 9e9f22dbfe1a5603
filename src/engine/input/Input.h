#pragma once

#include "engine/math/Vector2.h"

#include <limits>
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
    // By the events' own times, on the clock of Input::Now(), and so whatever the frame rate: when it went down, and
    // when it lifted once that is known, which may be a frame before its Up shows.
    double pressTime = 0;
    double liftTime = std::numeric_limits<double>::infinity();
    double shownTime = 0; // of the frame that showed its press

    // How long it has been held: until now, or until it lifted. While its lift is not known it holds no longer than it
    // has been shown, for the first moments: a busy page hands a press over late, and its lift after it.
    double HeldSeconds() const;
    bool IsLifting() const { return liftTime != std::numeric_limits<double>::infinity(); }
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

// When this frame's input was read, in seconds on the clock of the events' times: the window's, or the engine's.
double Now();

// For the application.
void BeginFrame(double now);
void Reset();

// Where events come in, from the window or from a test. They show from the next frame on. An event without a time
// happened when the frame that shows it read the input.
namespace Feed {

inline constexpr double Unstamped = std::numeric_limits<double>::quiet_NaN();

void FingerDown(int index, Vector2 position, double time = Unstamped);
void FingerMove(int index, Vector2 position);
void FingerUp(int index, double time = Unstamped);
void MouseMove(Vector2 position);
void MouseDown(MouseButton button, double time = Unstamped);
void MouseUp(MouseButton button, double time = Unstamped);
void Wheel(float notches);
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string text);
void ReleaseAll();

} // namespace Feed
} // namespace Input
} // namespace Quorvale::Engine
