#pragma once

#include "endurance/Dice.h"
#include "endurance/Setting.h"
#include "engine/math/Vector2.h"
#include "support/GameTest.h"

#include <deque>
#include <map>
#include <string>

namespace Quorvale::Testing {

// Plays the game at random through the input devices. A logged error or a screen that cannot be left ends the run.
class Monkey : public MenuTest {
protected:
    // Throws at the first fault, telling what led up to it.
    void Play(int seconds);
    // Where the time went and what was reached, for judging a run.
    std::string Summary() const;

private:
    struct Deed {
        const char* name;
        int weight;
        void (Monkey::*act)();
        bool (*possible)() = nullptr;
    };
    static const Deed Deeds[];

    void DoSomething();

    void TapControl();
    void TapAnywhere();
    void MashControls();
    void DragBetweenControls();
    void MoveFinger();
    void UseItemNearby();
    void Walk();
    void PressKey();
    void UseMouse();
    void TypeText();
    void ResizeWindow();
    void LoseFocus();
    void Stall();
    void Idle();

    // What would take a player hours to come by.
    void Teleport();
    void ReceiveItem();
    void FurnishSurroundings();
    void MeetCreature();
    void SkipHours();

    void GetBackToPlay();
    void Reenter();
    void Relaunch();

    void StepTowardsPlay();
    void TapIfShown(std::string_view path);
    void Tap(Vector2 point, int frames = 1);
    void Wait(int frames, double frameLength = Engine::Application::FixedFrame);
    void CheckFrame(double frameLength);

    Vector2 AnyPoint();
    Vector2 PointOfAControl();
    void Note(std::string text);
    [[noreturn]] void Fail(std::string_view fault) const;

    const int _seed = Setting("BRAMBLECOT_SEED", 1);
    const bool _tells = Setting("BRAMBLECOT_MONKEY_TRAIL", 0) != 0;
    Dice _dice{_seed};
    double _played = 0; // seconds, as are the next two
    double _loading = 0;
    double _frozen = 0;
    std::deque<std::string> _trail;
    std::map<std::string, double> _secondsAt;
    std::map<std::string, int> _deedCounts;
};

} // namespace Quorvale::Testing
