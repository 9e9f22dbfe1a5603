/*
 * Turns taps, drags, key presses and typing into events on the input feed, and steps the
 * application after each event so that the interface handles it in a frame of its own. A tap by
 * path first asks PlaceOf for the middle of the element and then goes the same way as a tap on a
 * point. Touches use finger 0 throughout, so one gesture has to end before the next begins.
 */
#include "support/Hands.h"

#include "engine/Application.h"
#include "engine/base/Time.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace Quorvale::Testing {
namespace {

namespace Feed = Engine::Input::Feed;

void Step()
{
    Engine::Application::Instance().Step();
}

} // namespace

Vector2 Hands::PlaceOf(std::string_view path)
{
    Step(); // lists place their children during a frame
    const Engine::GameObject* element = Engine::GameObject::Find(path);
    if (!element)
        throw std::runtime_error("Nothing is shown at " + std::string(path));
    return element->RequireComponent<Engine::Ui::RectTransform>().ScreenRect().Center();
}

void Hands::Tap(Vector2 screen)
{
    Feed::FingerDown(0, screen);
    Step();
    Feed::FingerUp(0);
    Step();
}

void Hands::TapAtRate(Vector2 screen, double seconds, double framesPerSecond, double handedOverLate)
{
    // As a browser on a loaded machine, some frames after the press.
    constexpr double LateLift = 0.25;
    const double frame = 1 / framesPerSecond;
    // Half a frame ahead, so neither event time falls on the edge of the frame being awaited.
    const double down = Engine::Time::PreciseNow() + frame / 2;
    const double up = down + seconds;
    std::optional<double> pressed;
    // A press and a lift never share a frame, even when both are due. At 5 frames a second a tap
    // of 0.05 s goes down at 0.1 and up at 0.15, both before the first frame at 0.2, yet the lift
    // waits for the second.
    for (bool lifted = false; !lifted;) {
        const double next = Engine::Time::PreciseNow() + frame;
        if (!pressed && down + handedOverLate <= next) {
            Feed::FingerDown(0, screen, down);
            pressed = next;
        } else if (pressed && up <= next && (handedOverLate == 0 || *pressed + LateLift <= next)) {
            Feed::FingerUp(0, up);
            lifted = true;
        }
        Engine::Application::Instance().Step(frame);
    }
    Engine::Application::Instance().Step(frame);
}

void Hands::Tap(std::string_view path)
{
    Tap(PlaceOf(path));
}

void Hands::Drag(Vector2 from, Vector2 to)
{
    constexpr int Frames = 10;
    Feed::FingerDown(0, from);
    Step();
    for (int frame = 1; frame <= Frames; ++frame) {
        // The fractions run from 0.1 to 1, so the finger is exactly at the end before it lifts.
        Feed::FingerMove(0, Math::Lerp(from, to, static_cast<float>(frame) / Frames));
        Step();
    }
    Feed::FingerUp(0);
    Step();
}

void Hands::Press(Engine::Key key)
{
    Feed::KeyDown(key);
    Step();
    Feed::KeyUp(key);
    Step();
}

void Hands::Type(std::string text)
{
    Feed::Text(std::move(text));
    Step();
}

} // namespace Quorvale::Testing
