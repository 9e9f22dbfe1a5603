#pragma once

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

#include <string_view>

// Works the interface as a player does, through the input devices. Each call runs the frames that it needs.
namespace Quorvale::Testing::Hands {

// The middle of the active element at the end of a path. Throws when there is none.
Vector2 PlaceOf(std::string_view path);

void Tap(Vector2 screen);
void Tap(std::string_view path);
// A touch that lasts that long by its own times, while frames come that many to a second; it goes down half-way
// between two of them, and each of its events shows in the first frame after it. A busy page hands the press over
// that much later, and a lift that came meanwhile a quarter of a second after the press, as a browser on a loaded
// machine hands over a touch only once the one before it has been taken.
void TapAtRate(Vector2 screen, double seconds, double framesPerSecond, double handedOverLate = 0);
void Drag(Vector2 from, Vector2 to);
void Press(Engine::Key key);
void Type(std::string text);

inline bool Sees(std::string_view path)
{
    return Engine::GameObject::Find(path) != nullptr;
}

} // namespace Quorvale::Testing::Hands
