/*
 * Turns the tutorial's current step into simulated touches, clicks and key presses. PlayUntil
 * calls MakeMove over and over; each move reads the step and the arrow afresh, so a move that
 * achieves too little is simply tried again. The choice between finger and mouse or keyboard is
 * made from _device in PressAt, Lift, Move and Aim, and the other methods build on these. Frames
 * run after each press and release, since the game sees input only as it advances.
 */
#include "progression/Pupil.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "items/drops/Drop.h"
#include "items/drops/DropManager.h"
#include "player/IPlayerClient.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "support/Hands.h"
#include "ui/ILoadingScreen.h"
#include "ui/hud/PlayerHud.h"
#include "ui/localization/LocalizationController.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

namespace Feed = Engine::Input::Feed;
using Engine::Key;

constexpr int MovesPerStep = 60;

Vector2 OnScreen(Vector2 world)
{
    return Engine::Camera::Main()->WorldToScreenPoint(world);
}

Vector2 PlaceOfStick(const char* stick)
{
    return Testing::Hands::PlaceOf(std::string(stick) + "/Base");
}

} // namespace

// The device is set before the tap, which already depends on it. Step 0 may be running behind the
// loading screen, so both conditions are awaited.
void Pupil::Begin(Device device, std::string_view button)
{
    _device = device;
    RunSeconds(0.5f);
    Tap(button);
    if (!RunUntil([] { return Step() == 0 && !GetMain().GetLoadingScreen().IsShown(); }))
        throw std::runtime_error("The tutorial did not start");
    RunSeconds(1);
}

// Looks for a player before asking for one, so it can be polled in the menu and while a world is
// loading.
int Pupil::Step()
{
    const TutorialController* tutorial = GetWorld().Players().empty() ? nullptr : GetPlayer().GetTutorialController();
    return tutorial && tutorial->CurrentStep() ? tutorial->CurrentStep()->Id() : -1;
}

TutorialController& Pupil::Tutorial()
{
    return *GetPlayer().GetTutorialController();
}

std::string Pupil::Text()
{
    return Tutorial().DescriptionText().GetText();
}

std::string Pupil::TextOf(UIText key)
{
    return GetMain().GetLocalizationController().GetDescription(key);
}

void Pupil::PlayTo(int step)
{
    PlayUntil([step] { return Step() >= step; });
}

// Counts moves that leave the step unchanged and starts again at 0 when it changes. The 61st such
// move in a row throws, so a stuck tutorial ends the test instead of looping forever.
void Pupil::PlayUntil(const std::function<bool()>& stop)
{
    for (int moves = 0; Step() >= 0 && !stop();) {
        const int step = Step();
        MakeMove();
        RunFrames(3);
        moves = Step() == step ? moves + 1 : 0;
        if (moves > MovesPerStep)
            throw std::runtime_error("Stuck at step " + std::to_string(step) + ": " + Text());
    }
}

void Pupil::MakeMove()
{
    const int step = Step();
    const auto done = [step] { return Step() != step; };
    const TutorialArrow& arrow = Tutorial().Arrow();
    if (Tutorial().Protector().IsActiveAndEnabled()) {
        ASSERT_TRUE(arrow.IsActiveAndEnabled() && arrow.CurrentUITarget()) << "nothing to tap at step " << step;
        return Tap(arrow.CurrentUITarget()->ScreenRect().Center());
    }

    // The arrow points from above, so the spot meant lies one unit below its target position.
    const Vector2 underArrow = arrow.WorldTargetPos() - Vector2(0, 1);
    switch (step) {
    case 1:
    case 3: return Move({1, 0}, done);
    case 2:
    case 5: return Move({0, 1}, done);
    case 4: WalkTo(underArrow.x); return Move({0, -1}, done);
    case 7:
        PressAt(Tutorial().Hand().GetRect().ScreenPosition());
        RunUntil(done, 1);
        return Lift();
    case 8: return Aim(1, 0.2f);
    case 11: return Fight();
    case 12: return Gather(ItemId::Fat);
    case 14: Dig(underArrow); return Gather(ItemId::Wood);
    case 15: Dig(underArrow); return Gather(ItemId::Stone);
    case 48: Dig(underArrow); return Gather(ItemId::CopperOre);
    case 31:
    case 52: return WalkTo(underArrow.x);
    default: return Tap(OnScreen(underArrow));
    }
}

void Pupil::PressAt(Vector2 screen)
{
    if (_device == Device::Fingers) {
        Feed::FingerDown(0, screen);
    } else {
        Feed::MouseMove(screen);
        Feed::MouseDown(Engine::MouseButton::Left);
    }
    RunFrames(1);
}

void Pupil::Lift()
{
    if (_device == Device::Fingers)
        Feed::FingerUp(0);
    else
        Feed::MouseUp(Engine::MouseButton::Left);
    RunFrames(1);
}

void Pupil::Tap(Vector2 screen)
{
    PressAt(screen);
    RunFrames(3);
    Lift();
}

void Pupil::Tap(std::string_view path)
{
    Tap(Testing::Hands::PlaceOf(path));
}

// A horizontal direction wins over a vertical one: {1, 0} gives D and {0, -1} gives S. The stick
// or key is released whether the condition was met or the time ran out.
void Pupil::Move(Vector2 direction, const std::function<bool()>& until, float seconds)
{
    const Key key = direction.x > 0 ? Key::D : direction.x < 0 ? Key::A : direction.y > 0 ? Key::W : Key::S;
    if (_device == Device::Fingers) {
        const Vector2 stick = PlaceOfStick("MovementJoystick");
        PressAt(stick);
        Feed::FingerMove(0, stick + direction * 80.0f);
    } else {
        Feed::KeyDown(key);
    }
    RunUntil(until, seconds);
    if (_device == Device::Fingers)
        Feed::FingerUp(0);
    else
        Feed::KeyUp(key);
    RunSeconds(0.6f); // to land, and for the camera to catch up
}

// The side is fixed at the start, so overshooting also ends the walk. From 10 to 4 the distance is
// -6 and side is -1: the product falls from 6 and stops the walk below 0.3, negative values
// included.
void Pupil::WalkTo(float x)
{
    const auto ahead = [x] { return x - GetPlayer().GetBounds().center.x; };
    const float side = ahead() > 0 ? 1.0f : -1.0f;
    Move({side, 0}, [&] { return ahead() * side < 0.3f; }, 60);
}

void Pupil::Aim(float side, float seconds)
{
    if (_device == Device::Fingers) {
        const Vector2 stick = PlaceOfStick("DigJoystick");
        PressAt(stick);
        Feed::FingerMove(0, stick + Vector2(side * 80, 0));
        RunSeconds(seconds);
        return Lift();
    }
    Feed::MouseMove(OnScreen(GetPlayer().GetBounds().center + Vector2(side * 4, 0)));
    Feed::MouseDown(Engine::MouseButton::Right);
    RunSeconds(seconds);
    Feed::MouseUp(Engine::MouseButton::Right);
}

// One call either approaches or strikes. With the target at 20 and the player at 10 it walks to
// 16; the next move, now within 6 units, strikes.
void Pupil::Fight()
{
    const float away = Tutorial().Arrow().WorldTargetPos().x - GetPlayer().GetBounds().center.x;
    const float side = away > 0 ? 1.0f : -1.0f;
    if (std::abs(away) > 6)
        WalkTo(Tutorial().Arrow().WorldTargetPos().x - side * 4);
    else
        Aim(side, 0.6f);
}

void Pupil::Dig(Vector2 place)
{
    const auto stands = [place] { return GetWorld().GetTileData(Vector2i(place)).tileId != ItemId::Air; };
    // When the tile is already gone, a repeated move skips straight to gathering its drop.
    if (!stands())
        return;
    WalkTo(place.x + 1);
    PressAt(OnScreen(place));
    RunUntil([&] { return !stands(); }, 10);
    Lift();
    RunSeconds(1);
}

void Pupil::Gather(ItemId item)
{
    const int step = Step();
    // Only the first match is handled: walking can pick drops up and change this list, so the loop
    // must not go on afterwards. With no match nothing happens, and PlayUntil tries again.
    for (const Drop* drop : GetMain().GetDropManager().Items()) {
        if (drop->GetItem()->GetItemId() != item)
            continue;
        const Vector2 place = drop->GetBounds().center;
        WalkTo(place.x);
        if (Step() == step && place.y < GetPlayer().TrPosition().y - 1)
            Move({0, -1}, [step] { return Step() != step; }, 1);
        return;
    }
}

} // namespace Quorvale
