#pragma once

#include "progression/tutorial/TutorialController.h"
#include "support/GameTest.h"

#include <set>

namespace Quorvale {

// Plays the tutorial from the first Play as a newcomer would: with input alone, doing what the pointers show.
class Pupil : public Testing::MenuTest {
protected:
    enum class Device { Fingers, KeysAndMouse };

    explicit Pupil(Engine::ApplicationOptions options = {.headless = true}) : MenuTest(std::move(options)) {}

    void Begin(Device device, std::string_view button = "PlayButton");
    // Until the tutorial is over, or the condition holds between two moves. Throws when a step cannot be done.
    void PlayUntil(const std::function<bool()>& stop);
    void PlayTo(int step);

    // -1 when none is running.
    static int Step();
    static std::string Text();
    static std::string TextOf(UIText key);
    static TutorialController& Tutorial();

    void Tap(Vector2 screen);
    void Tap(std::string_view path);
    // Holds the movement stick or keys until the condition holds, or for that long.
    void Move(Vector2 direction, const std::function<bool()>& until, float seconds = 10);
    void WalkTo(float x);

private:
    void MakeMove();
    void PressAt(Vector2 screen);
    void Lift();
    void Aim(float side, float seconds);
    void Fight();
    void Dig(Vector2 place);
    void Gather(ItemId item);

    Device _device = Device::Fingers;
};

} // namespace Quorvale
