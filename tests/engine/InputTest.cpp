/*
 * Checks how events fed through Input::Feed become the state that Input reports. Each test feeds
 * events, runs frames and then queries. The number of frames matters, because a press and a
 * release of one pointer come out in separate frames.
 */
#include "engine/input/Input.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Engine {
namespace {

using InputTest = Testing::EngineTest;
using enum FingerPhase;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

TEST_F(InputTest, TwoFingersAreFollowedSeparately)
{
    Input::Feed::FingerDown(0, {100, 100});
    Input::Feed::FingerDown(1, {900, 300});
    RunFrames(1);
    EXPECT_EQ(Input::ActiveFingerCount(), 2);
    EXPECT_TRUE(Input::UsesTouch());

    // Moves within one frame add up: from (900, 300) to (910, 290) gives a delta of (10, -10).
    Input::Feed::FingerMove(1, {905, 300});
    Input::Feed::FingerMove(1, {910, 290});
    RunFrames(1);
    EXPECT_THAT(Input::Fingers(),
                ElementsAre(FieldsAre(0, Stationary, Vector2(100, 100), Vector2(0), false, false, _, _, _),
                            FieldsAre(1, Moved, Vector2(910, 290), Vector2(10, -10), false, false, _, _, _)));

    // A lifted finger stays listed for one frame as Up, though no longer counted as active, and is
    // gone the frame after.
    Input::Feed::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(Input::Fingers()[0].phase, Up);
    EXPECT_EQ(Input::ActiveFingerCount(), 1);
    RunFrames(1);
    EXPECT_THAT(Input::Fingers(), ElementsAre(FieldsAre(1, Stationary, _, _, _, _, _, _, _)));
}

TEST_F(InputTest, ClicksWithinOneFrameAreAllSeenWhereTheyFell)
{
    for (const float x : {10, 20}) {
        Input::Feed::MouseMove({x, 5});
        Input::Feed::MouseDown(MouseButton::Left);
        Input::Feed::MouseUp(MouseButton::Left);
    }
    // The four queued events take four frames, and the first click stays at x = 10 although the
    // mouse had already moved on to 20.
    for (const auto& [phase, x] : {std::pair{Down, 10}, {Up, 10}, {Down, 20}, {Up, 20}}) {
        RunFrames(1);
        EXPECT_THAT(Input::Fingers(), ElementsAre(FieldsAre(0, phase, Vector2(x, 5), _, true, false, _, _, _)));
    }
}

TEST_F(InputTest, ARepeatIsAKeystrokeButNoPress)
{
    Input::Feed::KeyDown(Key::Backspace);
    RunFrames(1);
    EXPECT_TRUE(Input::WasPressed(Key::Backspace));

    // No KeyUp came in between, so this KeyDown is a repeat. Text and keys share one list, in the
    // order fed.
    Input::Feed::Text("ж");
    Input::Feed::KeyDown(Key::Backspace);
    RunFrames(1);
    EXPECT_FALSE(Input::WasPressed(Key::Backspace));
    EXPECT_THAT(Input::Keystrokes(), ElementsAre(FieldsAre("ж", std::nullopt), FieldsAre("", Key::Backspace)));
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything)
{
    Input::Feed::KeyDown(Key::D);
    Input::Feed::MouseDown(MouseButton::Right);
    Input::Feed::FingerDown(2, {1, 1});
    Input::Feed::ReleaseAll();
    RunFrames(2);
    EXPECT_TRUE(Input::WasReleased(Key::D));
    EXPECT_TRUE(Input::WasReleased(MouseButton::Right));
    EXPECT_THAT(Input::Fingers(), ElementsAre(FieldsAre(2, Up, _, _, _, true, _, _, _)));
}

} // namespace
} // namespace Quorvale::Engine
