/*
 * Feeds key presses and finger movements to the input and follows them through the joysticks and
 * the camera to the player. Input fed between frames takes effect when the next frame runs, so
 * each test feeds, runs frames and then looks. Fingers have numbers, and several tests keep two
 * down at once to see that walking, digging and zooming do not get in one another's way. Places in
 * the world are turned into pixels through the current camera, which holds good just as long as
 * the camera stays put.
 */
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "player/views/PlayerGO.h"
#include "rendering/CameraController.h"
#include "support/Hands.h"
#include "support/PlaygroundTest.h"
#include "ui/hud/PlayerHud.h"

namespace Quorvale::Testing {
namespace {

namespace Feed = Engine::Input::Feed;

// Nothing here reaches the player but through the keyboard and the touch screen.
class PlayerControls : public PlaygroundTest {
protected:
    static CameraController& Camera() { return *Hero().GetCameraController(); }
    static Vector2 OnScreen(int x, int y) { return Camera().Cam().WorldToScreenPoint(At(x, y).ToVector2()); }

    // The frame between touch and movement lets the joystick take hold of the finger first. The
    // movement itself waits for the caller's next frame, and the finger stays down.
    void Tilt(int finger, const Engine::Ui::Joystick& joystick, Vector2 direction)
    {
        const Vector2 middle = joystick.GetRect().ScreenRect().Center();
        Feed::FingerDown(finger, middle);
        RunFrames(1);
        Feed::FingerMove(finger, middle + direction * 200.0f);
    }

    // The two fingers end this many pixels further apart than they began.
    void Spread(float pixels)
    {
        constexpr int Frames = 20;
        const Vector2 middle = Engine::Screen::Size() * Vector2(0.5f, 0.7f);
        // Half the distance between the fingers, which grows evenly around 250 pixels. For a
        // spread of 112 it runs from 222 to 278, so the fingers go from 444 to 556 pixels apart
        // while their middle stays in place.
        const auto half = [&](int frame) { return Vector2(250 + pixels * (1.0f * frame / Frames - 0.5f) / 2, 0); };
        Feed::FingerDown(0, middle - half(0));
        Feed::FingerDown(1, middle + half(0));
        for (int frame = 1; frame <= Frames; ++frame) {
            RunFrames(1);
            Feed::FingerMove(0, middle - half(frame));
            Feed::FingerMove(1, middle + half(frame));
        }
        RunFrames(1);
        Feed::ReleaseAll();
        RunFrames(2);
    }
};

TEST_F(PlayerControls, AKeyMovesBodyAndViewInTheFrameOfThePress)
{
    const Engine::GameObject& view = Controller().GetPlayerGO()->GetGameObject();
    // Axis 0 is sideways and axis 1 upwards. D is still down when Space is tried, which does not
    // matter because that round compares heights.
    for (const auto& [key, axis] : {std::pair{Engine::Key::D, 0}, {Engine::Key::Space, 1}}) {
        const Vector2 body = Place(), shown = view.Position();
        Feed::KeyDown(key);
        RunFrames(1);
        EXPECT_GT(Place()[axis], body[axis] + 0.1f);
        EXPECT_GT(view.Position()[axis], shown[axis] + 0.01f);
    }
}

TEST_F(PlayerControls, TheCameraKeepsAnEvenPaceWithARunnerAndComesToRest)
{
    const Engine::GameObject& camera = Camera().GetGameObject();
    RunSeconds(0.5f);
    Feed::KeyDown(Engine::Key::A);
    // Gives the runner time to reach full speed, so that each frame measured below covers the same
    // distance.
    RunSeconds(0.5f);
    for (int frame = 0; frame < 60; ++frame) {
        const Vector2 before = camera.Position();
        RunFrames(1);
        // Nine tiles a second make 0.15 a frame. The narrow margin catches a camera that jerks
        // even if its average speed is right.
        ASSERT_NEAR(before.x - camera.Position().x, 9.0f / 60, 0.002f) << frame;
        ASSERT_EQ(camera.Position().y, before.y) << frame;
        ASSERT_EQ(camera.Position(), Controller().GetPlayerGO()->ModelPosition().Position()) << frame;
    }

    Feed::KeyUp(Engine::Key::A);
    RunSeconds(1);
    const Vector2 rest = camera.Position();
    RunFrames(7);
    EXPECT_EQ(camera.Position(), rest);
}

TEST_F(PlayerControls, OneThumbWalksWhileTheOtherDigsTheWay)
{
    Put({4, 0}, {6, 9}, ItemId::Dirt);
    Wield(ItemId::PlatinumPickaxe);
    Tilt(0, Hero().GetPlayerHud()->MovementJoystick(), {1, 0});
    Tilt(1, Hero().GetPlayerHud()->DigJoystick(), {1, 0});

    // Beyond 7 the player has passed all three columns of dirt, and at standing height, so the way
    // led through the block and not over it. The dirt left in row 3 shows that the tunnel is no
    // higher than needed.
    ASSERT_TRUE(RunUntil([] { return Place().x > 7; }, 10));
    EXPECT_NEAR(Place().y, Standing, 0.001f);
    EXPECT_EQ(CellAt(5, 3).tileId, ItemId::Dirt);
    EXPECT_EQ(Camera().CurrentCamSize(), CameraController::MaxCamSize()) << "two thumbs are no pinch";
}

TEST_F(PlayerControls, OneThumbJumpsWhileAFingerDigsTheCellUnderIt)
{
    Put({-1, 3}, {2, 3}, ItemId::Stone); // keeps the camera, and so the cell, where it is
    Put(2, 5, ItemId::Dirt);
    Wield(ItemId::PlatinumPickaxe);
    Tilt(0, Hero().GetPlayerHud()->MovementJoystick(), {0, 1});
    // The finger's place in pixels is worked out once, so a camera that followed the jump would
    // slide another cell under it.
    Feed::FingerDown(1, OnScreen(2, 5));

    RunFrames(1);
    EXPECT_GT(Place().y, Standing);
    EXPECT_TRUE(RunUntil([] { return CellAt(2, 5).tileId == ItemId::Air; }, 2));
}

TEST_F(PlayerControls, APinchZoomsByWholeStepsAndPastTheWidestViewOpensTheMap)
{
    // A quarter's change in the fingers' distance, from 444 to 556 pixels apart, is a step; an eighth is half a step,
    // which a lift rounds to a whole one.
    const float widest = CameraController::MaxCamSize();
    // The fingers go from 470 to 530 pixels apart, about an eighth more, so this step comes from
    // the rounding at the lift.
    Spread(60);
    EXPECT_EQ(Camera().CurrentCamSize(), widest / 2);
    Spread(-60);
    EXPECT_EQ(Camera().CurrentCamSize(), widest);
    Spread(112);
    EXPECT_EQ(Camera().CurrentCamSize(), widest / 2);
    Spread(-112);
    EXPECT_EQ(Camera().CurrentCamSize(), widest);
    // Arriving at the widest view must not open the map; it takes one more pinch from there.
    EXPECT_FALSE(Hands::Sees("WorldMapWindow"));
    Spread(-112);
    EXPECT_TRUE(Hands::Sees("WorldMapWindow"));
}

} // namespace
} // namespace Quorvale::Testing
