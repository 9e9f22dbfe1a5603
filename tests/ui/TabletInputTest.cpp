/*
 * Feeds fingers, keys and a mouse to a TabletInput on a small interface of two joysticks and a
 * button, and checks which events come out and in what order. The fixture writes most events down
 * as short words, while moves, which come once a frame, go into a list of their own. Input that is
 * fed takes effect in the frames run after it, so the tests alternate between the two.
 */
#include "ui/input/TabletInput.h"

#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "support/EngineTest.h"
#include "support/Hands.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using namespace Testing::Hands;
using Engine::Key;
using Engine::MouseButton;
using testing::ElementsAre;
namespace Feed = Engine::Input::Feed;

// The first two points lie in the joysticks' areas, Open outside them and the button. Their x
// values differ, so the number in a noted event tells where it happened.
constexpr Vector2 MoveArea{150, 150};
constexpr Vector2 DigArea{1100, 150};
constexpr Vector2 Open{600, 400};

// With no camera, points of the world are those of the screen.
class TouchInput : public Testing::EngineTest {
protected:
    TouchInput()
    {
        Engine::GameObject& hud = Ui::BuildLayoutFromText(R"({"canvas": 0, "children": [
            {"name": "Move", "use": "Joystick", "anchor": [0, 0, 0.3, 0.5], "corner": "bottom-left", "home": [140, 160]},
            {"name": "Dig", "use": "Joystick", "anchor": [0.7, 0, 1, 0.5], "corner": "bottom-right", "home": [-140, 160]},
            {"name": "Button", "button": true, "anchor": "top", "size": [80, 80]}]})");
        hud.SetActive(true);
        input = &Engine::Instantiate<TabletInput>("Input", nullptr, [] { return Open; }, [] { return false; });
        input->Init(Ui::Find<Ui::Joystick>(hud, "Move"), Ui::Find<Ui::Joystick>(hud, "Dig"));

        input->Move.Subscribe(*input, [this](Vector2 axes) { moves.push_back(axes); });
        input->Click.Subscribe(*input, [this](Vector2 at) { Note(fmt::format("click {}", at.x)); });
        input->Release.Subscribe(*input, [this](Vector2 at) { Note(fmt::format("release {}", at.x)); });
        input->LongClick.Subscribe(*input, [this](Vector2, float) { Note("long"); });
        // The aim is rounded to whole numbers, so a tiny wobble makes no new note; the seconds are
        // kept apart because they grow from frame to frame.
        input->DigJoystick.Subscribe(*input, [this](Vector2 aim, float seconds) {
            Note(fmt::format("dig {:.0f} {:.0f}", aim.x, aim.y));
            held = seconds;
        });
        input->PinchZoomed.Subscribe(*input, [this](float delta, bool finished) {
            Note(finished ? "pinched" : "pinch");
            pinch += delta;
        });
        // Twice on purpose: enabling again must change nothing. Were the input hooked up twice,
        // the count of moves below would double.
        input->Enable();
        input->Enable();
    }

    // A run of the same event is noted once.
    void Note(std::string event)
    {
        // Aiming and pinching report again and again, and the number of reports would depend on
        // the frames run. Only neighbours are joined, so a second pinch after a finished one still
        // shows.
        if (events.empty() || events.back() != event)
            events.push_back(std::move(event));
    }

    TabletInput* input;
    std::vector<std::string> events;
    std::vector<Vector2> moves;
    float held = 0;
    float pinch = 0;
};

TEST_F(TouchInput, OnlyATapOnTheOpenWorldClicks)
{
    Tap("Button");
    Tap(MoveArea);
    Tap(Open);
    Tap(DigArea);
    // The button and the left joystick's area yield nothing, while a tap in the digging area gives
    // a release without a click.
    EXPECT_THAT(events, ElementsAre("click 600", "release 600", "release 1100"));

    // And it says so before a finger lands there, as the browser test asks it where to dig; disabled, nowhere.
    for (const auto& [point, clicks] :
         {std::pair{PlaceOf("Button"), false}, {MoveArea, false}, {Open, true}, {DigArea, false}})
        EXPECT_EQ(input->ClicksAt(point), clicks) << point.x << "," << point.y;
    input->Disable();
    EXPECT_FALSE(input->ClicksAt(Open));
}

TEST_F(TouchInput, AHeldFingerTurnsLongAfterAQuarterSecond)
{
    Feed::FingerDown(0, Open);
    // 15 frames at 60 a second are exactly the quarter second, which isn't long yet; three more
    // frames take it past the limit.
    RunFrames(15);
    EXPECT_THAT(events, ElementsAre("click 600"));
    RunFrames(3);
    EXPECT_THAT(events, ElementsAre("click 600", "long"));
}

TEST_F(TouchInput, ATapOrAHoldIsToldByTheFingersOwnTimesAtAnyFrameRate)
{
    // At 5 frames a second a frame lasts 0.2 seconds, so the whole tap of 0.1 seconds can fall
    // inside one.
    for (const double framesPerSecond : {5.0, 20.0, 60.0}) {
        events.clear();
        TapAtRate(Open, 0.1, framesPerSecond);
        EXPECT_THAT(events, ElementsAre("click 600", "release 600")) << framesPerSecond;
        events.clear();
        // The tap is as short as before but reaches the input 0.6 seconds late, and the delay must
        // not turn it into a long one.
        TapAtRate(Open, 0.1, framesPerSecond, 0.6);
        EXPECT_THAT(events, ElementsAre("click 600", "release 600")) << framesPerSecond << ", handed over late";
        events.clear();
        TapAtRate(Open, 0.6, framesPerSecond);
        EXPECT_THAT(events, ElementsAre("click 600", "long", "release 600")) << framesPerSecond;
    }
}

TEST_F(TouchInput, OneFingerWalksWhileAnotherDigsAndAThirdIsIgnored)
{
    Feed::FingerDown(0, MoveArea);
    Feed::FingerDown(1, DigArea);
    // One frame with the fingers at rest lets both joysticks take their touches before the drag
    // begins.
    RunFrames(1);
    // The drag goes far to the right and 5 pixels up. The walk comes out as full speed sideways
    // with no upward part.
    Feed::FingerMove(0, MoveArea + Vector2(200, 5));
    Feed::FingerMove(1, DigArea + Vector2(0, -60));
    RunFrames(30);
    Feed::FingerDown(2, Open);
    RunFrames(30);
    EXPECT_NEAR(moves.back().x, 1, 0.01f);
    EXPECT_EQ(moves.back().y, 0);
    // 60 frames have passed since the aim began, which is one second.
    EXPECT_NEAR(held, 1, 0.02f);

    for (int finger : {0, 1, 2})
        Feed::FingerUp(finger);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("dig 0 -1", "release 1100"));
    EXPECT_EQ(moves.back(), Vector2(0));
    // 1 + 30 + 30 + 1 frames, with one move for each.
    EXPECT_EQ(moves.size(), 62u) << "one step of the player's physics a frame";
}

TEST_F(TouchInput, ASecondFingerReleasesTheFirstAndPinches)
{
    Feed::FingerDown(0, Open);
    RunFrames(1);
    Feed::FingerDown(1, Open + Vector2(200, 0));
    RunFrames(1);
    // The fingers close from 200 pixels apart to 120, which makes the pinch of 80 expected below.
    // Closing counts as positive.
    Feed::FingerMove(1, Open + Vector2(120, 0));
    RunFrames(2);
    Feed::FingerUp(0);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("click 600", "release 600", "pinch", "pinched"));
    EXPECT_FLOAT_EQ(pinch, 80);
}

TEST_F(TouchInput, KeysMoveUntilAWindowDropsThem)
{
    Feed::KeyDown(Key::A);
    Feed::KeyDown(Key::Space);
    RunFrames(1);
    input->Disable();
    RunFrames(3);
    input->Enable();
    RunFrames(1);
    input->ScriptNextMove({1, 0});
    RunFrames(2);
    // Four frames run while the input is enabled and give four moves; the three under the window
    // give none. The keys are never let go, yet the second move is zero, so keys held from before
    // the window don't count again. The scripted move lasts a single frame.
    EXPECT_THAT(moves, ElementsAre(Vector2(-1, 1), Vector2(0), Vector2(1, 0), Vector2(0)));
}

TEST_F(TouchInput, TheMouseClicksThroughJoystickAreasAndAimsWithItsRightButton)
{
    Feed::MouseMove({150, 150});
    Feed::MouseDown(MouseButton::Left);
    RunFrames(1);
    // Level with Open and to its left, so the aim comes out as exactly -1, 0.
    Feed::MouseMove({100, Open.y});
    Feed::MouseDown(MouseButton::Right);
    RunFrames(2);
    Feed::MouseUp(MouseButton::Left);
    Feed::MouseUp(MouseButton::Right);
    RunFrames(1);
    // The first release comes before the aim although the left button is still down: pressing the
    // right one ends the click.
    EXPECT_THAT(events, ElementsAre("click 150", "release 100", "dig -1 0", "release 100"));
}

TEST_F(TouchInput, TheMouseDragsAStaticJoystick)
{
    input->SetupMovementJoystick(Ui::JoystickType::Static, true);
    // Pressed 70 pixels left of the base's middle, the mouse pushes the stick fully left and
    // clicks nothing in the world.
    Feed::MouseMove(PlaceOf("Move/Base") + Vector2(-70, 0));
    Feed::MouseDown(MouseButton::Left);
    RunFrames(2);
    EXPECT_NEAR(moves.back().x, -1, 0.01f);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(TouchInput, NotchesOfTheWheelJoinIntoOnePinchAlsoUnderAWindow)
{
    input->Disable();
    for (int notch = 0; notch < 2; ++notch) {
        Feed::Wheel(-1);
        // The notches are a tenth of a second apart, near enough to count as one gesture. Were
        // each finished by itself, the notes would read pinch, pinched twice over.
        RunSeconds(0.1f);
    }
    RunSeconds(1);
    EXPECT_THAT(events, ElementsAre("pinch", "pinched"));
    // 200 for each of the two notches.
    EXPECT_FLOAT_EQ(pinch, 400);
}

TEST_F(TouchInput, TheWheelOverTheInterfaceIsLeftToIt)
{
    Feed::MouseMove(PlaceOf("Button"));
    Feed::Wheel(-1);
    RunSeconds(1);
    EXPECT_THAT(events, ElementsAre());

    // The same notch over the open world does zoom, which shows that the button's place made the
    // difference.
    Feed::MouseMove(Open);
    Feed::Wheel(-1);
    RunSeconds(1);
    EXPECT_THAT(events, ElementsAre("pinch", "pinched"));
}

} // namespace
} // namespace Quorvale
