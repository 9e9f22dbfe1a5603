/*
 * Plays the real game through its 59 tutorial steps and checks what the player sees, what is
 * reported and what remains afterwards. A test calls Begin with an input device, lets PlayTo or
 * PlayUntil carry out the lessons up to the wanted step, and then taps or walks by hand.
 * Everything reported lands in a sink shared by the fixture, which tests clear just before the act
 * whose events they compare. The parameterized suites break the tutorial off at chosen moments, by
 * skipping, leaving the world or walking away, and each way must end in the same ordinary game,
 * also after the world is entered again.
 */
#include "catalogue/TileSet.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "endurance/Setting.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "items/IBackpack.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IArmor.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "progression/Pupil.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "progression/tutorial/WorldSteps.h"
#include "services/games/LocalGamesService.h"
#include "support/Hands.h"
#include "support/MemorySink.h"
#include "ui/GameUI.h"
#include "ui/hud/PlayerHud.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <set>

namespace Quorvale {

namespace {

using testing::ElementsAre;
using Testing::Hands::Sees;

class TutorialTest : public Pupil {
protected:
    static int Held(ItemId item) { return GetPlayer().GetBackpack()->GetItemCount(item); }
    // Reads the first entry of the service's list only, so it depends on the tutorial's
    // achievement standing first there.
    static bool Achieved() { return LocalGamesService::Instance().States().front().completed; }

    // The middle of the spawn chunk: a walk to a whole number of chunks from it ends inside that chunk.
    static float MiddleOfSpawnChunk()
    {
        // Takes off the remainder to reach the chunk's left edge, then adds half a chunk: a start
        // at 1000 gives 1000 - 8 + 16 = 1008. This holds for positions from zero up, since % keeps
        // the sign of a negative number.
        const int spawn = Tutorial().StartChunkPos().x;
        return static_cast<float>(spawn - spawn % 32 + 16);
    }

    // Judges the end of the tutorial by its effects: no tutorial objects or flag, one of each
    // starting tool, both joysticks back to Dynamic, a window that closes, and a player who can
    // walk. It leaves the player more than one unit further left, so positions read before it are
    // stale.
    void ExpectOrdinaryGame()
    {
        RunSeconds(0.5f);
        EXPECT_FALSE(GetWorld().GetWorldData().isTutorial);
        EXPECT_FALSE(GetPlayer().GetTutorialController() || Sees("Tutorial(Clone)") || Sees("SkipTutorialButton"));
        EXPECT_EQ(Held(ItemId::CopperPickaxe), 1);
        EXPECT_EQ(Held(ItemId::WoodenSword), 1);
        EXPECT_EQ(GetPlayer().GetPlayerHud()->MovementJoystick().Type(), Ui::JoystickType::Dynamic);
        EXPECT_EQ(GetPlayer().GetPlayerHud()->DigJoystick().Type(), Ui::JoystickType::Dynamic);

        // The tutorial may have been broken off with the inventory already open, so the button is
        // tapped only when the window is not there.
        if (!Sees("InventoryWindow"))
            Tap("BackpackButton(Clone)");
        Tap("InventoryWindow/ADS container/CloseButton");
        EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
        const float from = GetPlayer().TrPosition().x;
        // The same condition stops the walk and is checked after it, because Move also returns
        // when its limit runs out. The starting point is captured by value, before the first move.
        const auto moved = [from] { return GetPlayer().TrPosition().x < from - 1; };
        Move({-1, 0}, moved, 2);
        EXPECT_TRUE(moved());
    }

    void PlayThrough(Device device)
    {
        Begin(device);
        // Stops inside the last step, number 58, to see that the rewards are there while the
        // achievement is not. Only finishing that step, by playing to 59, may grant it.
        PlayTo(58);
        EXPECT_GE(Held(ItemId::CopperBar), 2);
        EXPECT_TRUE(GetPlayer().GetArmor()->ArmorItems()[1]);
        EXPECT_FALSE(Achieved());
        PlayTo(59);

        // The whole list is compared: one start and then the completions of steps 0 to 58, 60
        // entries in all. A step that is missed, reported twice or out of order fails here.
        std::vector<std::string> expected{"Tutorial : Started"};
        for (int step = 0; step < 59; ++step)
            expected.push_back("Tutorial : Completed : " + std::to_string(step));
        EXPECT_EQ(sink->About("Tutorial"), expected);
        EXPECT_TRUE(Achieved());
        ExpectOrdinaryGame();
    }

    // Installed while the fixture is built, before a derived constructor or a test body can call
    // Begin, so that the event of the start is caught too.
    std::shared_ptr<Testing::MemorySink> sink = Testing::MemorySink::Install();
};

TEST_F(TutorialTest, IsPlayedThroughWithFingers)
{
    PlayThrough(Device::Fingers);
}

TEST_F(TutorialTest, IsPlayedThroughWithKeysAndMouse)
{
    PlayThrough(Device::KeysAndMouse);
}

TEST_F(TutorialTest, PointersKeepOutOfTheWayOfWindowsAndStayOnTheScreen)
{
    Begin(Device::KeysAndMouse);
    const float start = GetPlayer().TrPosition().x;
    Tap("BackpackButton(Clone)");
    // The condition is never met, so the push lasts its full half second. The player must not have
    // moved at all by then, hence the exact comparison below.
    Move({1, 0}, [] { return false; }, 0.5f);
    EXPECT_FALSE(Sees("InventoryWindow")) << "only the note takes taps";
    EXPECT_EQ(GetPlayer().TrPosition().x, start);

    PlayTo(3);
    Tap("BackpackButton(Clone)");
    EXPECT_FALSE(Sees("Tutorial(Clone)/Arrow") || Sees("Tutorial(Clone)/Hand"));
    EXPECT_TRUE(Sees("DescriptionButton"));
    Tap("InventoryWindow/ADS container/CloseButton");
    EXPECT_TRUE(Sees("Tutorial(Clone)/Arrow") && Sees("Tutorial(Clone)/Hand"));

    // Walking left puts the target beyond the right edge of the screen. The arrow must then stop
    // EdgeBuffer short of that edge and turn to point outwards, within 15 degrees.
    WalkTo(start - 20);
    EXPECT_NEAR(Tutorial().Arrow().GetRect().ScreenPosition().x, Engine::Screen::Size().x - TutorialArrow::EdgeBuffer,
                1);
    EXPECT_NEAR(Tutorial().Arrow().GetGameObject().LocalRotation(), 90, 15);

    PlayTo(7);
    // The options hide the note as well as the pointers, whereas the inventory above hides the
    // pointers and leaves the note up.
    Tap("OptionsButton");
    EXPECT_FALSE(Sees("DescriptionButton") || Sees("Tutorial(Clone)/Hand"));
    Tap("ResumeButton");
    EXPECT_TRUE(Sees("DescriptionButton") && Sees("Tutorial(Clone)/Hand"));
    EXPECT_FALSE(Sees("Tutorial(Clone)/Arrow")) << "this step has none";
}

// On a 4:3 screen the inventory's side tabs stand near its edge, with no room for an arrow seated beside them.
class TutorialOnANarrowScreen : public Pupil {
protected:
    TutorialOnANarrowScreen() : Pupil({.width = 1024, .height = 768, .headless = true}) {}
};

TEST_F(TutorialOnANarrowScreen, PointersStayOnTheScreen)
{
    // Must be the size that the fixture's constructor asks for, or the comparison below is with
    // the wrong screen.
    const Rect screen{0, 0, 1024, 768};
    std::set<std::string> outside;
    Begin(Device::Fingers);
    // Never asks to stop, so the play runs to its own end and the condition serves as a look at
    // both pointers each time it is evaluated. The set keeps one entry for each pointer and step,
    // however often it strays.
    PlayUntil([&] {
        for (const char* path : {"Tutorial(Clone)/Arrow/Picture", "Tutorial(Clone)/Hand/Finger/Picture"}) {
            Engine::GameObject* picture = Engine::GameObject::Find(path);
            // A pointer that is not found counts as the screen itself and so passes, as some steps
            // lack one.
            const Rect drawn = picture ? Ui::RectTransform::Of(*picture).ScreenRect() : screen;
            // A rectangle lies inside the screen exactly when clipping leaves it unchanged. One
            // that starts at x 1000 and is 40 wide is cut to 24, and is noted.
            if (drawn.Intersection(screen) != drawn)
                outside.insert(fmt::format("{} at step {}", path, Step()));
        }
        return false;
    });
    EXPECT_THAT(outside, testing::IsEmpty());
}

// The words of a step follow the hand that the player used last: Play and the note tapped, or clicked.
struct Hand {
    bool fingers;
    UIText welcome;
    UIText walk;
};

class TutorialInHand : public TutorialTest, public testing::WithParamInterface<Hand> {};

TEST_P(TutorialInHand, SpeaksOfTheHandInUse)
{
    Begin(GetParam().fingers ? Device::Fingers : Device::KeysAndMouse);
    EXPECT_EQ(Text(), TextOf(GetParam().welcome));
    PlayTo(1);
    EXPECT_EQ(Text(), TextOf(GetParam().walk));
    // Were both texts the same, the checks above could not tell one hand from the other.
    EXPECT_NE(TextOf(UIText::Tutorial1), TextOf(UIText::Tutorial1Desktop));
}

INSTANTIATE_TEST_SUITE_P(, TutorialInHand,
                         testing::Values(Hand{true, UIText::Tutorial0, UIText::Tutorial1},
                                         Hand{false, UIText::Tutorial0Desktop, UIText::Tutorial1Desktop}),
                         [](const auto& hand) { return hand.param.fingers ? "Fingers" : "Mouse"; });

TEST_F(TutorialTest, WalkingAwayWarnsAndThenEndsIt)
{
    Begin(Device::KeysAndMouse);
    PlayTo(7);
    // Counted in whole chunks from here, five bring the warning and six end the tutorial. A step
    // held back by the warning still waits at four and begins only at three, so the way back is
    // longer than the way out.
    const float chunk = MiddleOfSpawnChunk();
    WalkTo(chunk + 5 * 32);
    EXPECT_EQ(Text(), TextOf(UIText::LeavingZone));
    PlayTo(8);
    EXPECT_EQ(Step(), -1) << "the next step waits";
    WalkTo(chunk + 4 * 32);
    EXPECT_EQ(Step(), -1);
    WalkTo(chunk + 3 * 32);
    EXPECT_EQ(Text(), TextOf(UIText::Tutorial6Desktop));

    WalkTo(chunk + 5 * 32);
    // Drops the start and the completions so far, since the next check compares the whole list.
    // With step 8 running, its number is reported after the automatic skip; the next test has no
    // step running and expects the first event alone.
    sink->events.clear();
    WalkTo(chunk + 6 * 32);
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre("Tutorial : Skiped : Automatically", "Tutorial : Skiped : 8"));
    ExpectOrdinaryGame();
}

TEST_F(TutorialTest, WalkingOnWhileNoStepRunsEndsItWithoutAStep)
{
    Begin(Device::KeysAndMouse);
    PlayTo(7);
    const float chunk = MiddleOfSpawnChunk();
    WalkTo(chunk + 5 * 32);
    PlayTo(8);
    // The point of the test: with a step running here, its number would be reported too, and this
    // would repeat the case above.
    ASSERT_EQ(Step(), -1);
    sink->events.clear();
    WalkTo(chunk + 6 * 32);
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre("Tutorial : Skiped : Automatically"));
    ExpectOrdinaryGame();
}

TEST_F(TutorialTest, AFinishedStepThatReportsAgainChangesNothing)
{
    Begin(Device::KeysAndMouse);
    PlayTo(7);
    // Taken while step 7 runs, and raised by hand after it is over, once with no step running and
    // once with step 8. If the controller still listened to it, the step number would change.
    const TutorialStepBase* finished = Tutorial().CurrentStep();
    const float chunk = MiddleOfSpawnChunk();
    WalkTo(chunk + 5 * 32);
    PlayTo(8);
    ASSERT_EQ(Step(), -1);
    finished->StepCompleted.Raise();
    EXPECT_EQ(Step(), -1);

    WalkTo(chunk + 3 * 32);
    ASSERT_EQ(Step(), 8);
    finished->StepCompleted.Raise();
    EXPECT_EQ(Step(), 8);
}

// A furnace is three cells wide: a player who stands beside it on either side, on the ground, is near it from the
// start.
TEST_F(TutorialTest, AStepToAStationNoticesAPlayerAlreadyBesideIt)
{
    Begin(Device::Fingers);
    RunSeconds(1);
    const Bounds body = GetPlayer().GetBounds();
    // Cells are centred on whole numbers, so the top of floor cell 950 is at 950.5, where the feet
    // are. Taking off a half and rounding gives 950 again, even if the body rests slightly off
    // that height.
    const int floor = static_cast<int>(std::lround(body.Min().y - 0.5f));
    for (const int side : {-1, 1}) {
        // The closest column that the body does not touch. A left side at 9.6 gives floor(9.1) =
        // 9, a cell that ends at 9.5; a right side at 10.4 gives ceil(10.9) = 11, a cell that
        // begins at 10.5.
        const int near = side < 0 ? static_cast<int>(std::floor(body.Min().x - 0.5f))
                                  : static_cast<int>(std::ceil(body.Max().x + 0.5f));
        // The furnace is built from its lower-left cell, so on the left it starts two columns
        // further out, for its last column to be the one beside the player.
        const Vector2i corner(side < 0 ? near - 2 : near, floor + 1);
        Fill({near - 6, floor}, {near + 6, floor}, ItemId::Stone);
        Fill({near - 6, floor + 1}, {near + 6, floor + 3}, ItemId::Air);
        ASSERT_TRUE(GetMain().GetBuildManager().Build(nullptr, MoveDirection::Right, corner,
                                                      TileSet::GetTile(ItemId::Furnace), true, true, true));
        RunSeconds(0.5f);
        ASSERT_TRUE(GetPlayer().GetPlayerController().GetMovementController().IsGrounded());
        // Made by hand instead of being played to. The listener has to be there before Start,
        // because a player who is already near completes the step inside that call.
        ComeToCraftingStationStep step(Tutorial(), UIText::Tutorial33, CraftingStation::Furnace);
        bool completed = false;
        step.StepCompleted.Subscribe(Tutorial(), [&] { completed = true; });
        step.Start();
        EXPECT_TRUE(completed) << (side < 0 ? "to its right" : "to its left");
        // Removes the furnace, or it could complete the step for the other side as well.
        Fill({near - 6, floor + 1}, {near + 6, floor + 3}, ItemId::Air);
    }
}

// A step, and the text that marks the moment within it when the step has several.
struct Moment {
    int step;
    std::optional<UIText> text;
};

// GoogleTest finds this by its name and argument, and uses it to show the parameter of a failed
// test.
void PrintTo(const Moment& moment, std::ostream* out)
{
    *out << "step " << moment.step;
    if (moment.text)
        *out << " at " << EnumName(*moment.text);
}

// Test names must be unique within a suite. Step 19 is listed with two texts, so the number alone
// would not do.
std::string NameOf(const testing::TestParamInfo<Moment>& moment)
{
    const std::string step = "Step" + std::to_string(moment.param.step);
    return moment.param.text ? step + "_" + std::string(EnumName(*moment.param.text)) : step;
}

// Where the player can break off: moments inside the longer lessons, and with BRAMBLECOT_EVERY_STEP=1 every step
// as it begins. Left out are the hidden grants, each of which ends inside the call that starts it, and the steps
// that this player finishes inside the move that begins them: the tallow flies in while the sword still swings, the
// workbench is in hand already, and the furnace is placed within reach.
std::vector<Moment> Moments(std::vector<Moment> moments, const std::set<int>& steps)
{
    if (Testing::Setting("BRAMBLECOT_EVERY_STEP", 0) == 0)
        return moments;
    // Adds a step only if no listed moment stands for it already. For the first suite that makes
    // 39 further moments beside the 7 listed.
    for (const int step : steps)
        if (std::ranges::none_of(moments, [step](const Moment& moment) { return moment.step == step; }))
            moments.push_back({step, std::nullopt});
    std::ranges::sort(moments, {}, &Moment::step);
    return moments;
}

std::set<int> StepsToStandAt()
{
    const std::set<int> passing{6, 9, 12, 18, 26, 29, 34, 35, 36, 37, 40, 49, 52, 55};
    std::set<int> shown;
    for (int step = 0; step < 59; ++step)
        if (!passing.contains(step))
            shown.insert(step);
    return shown;
}

class TutorialBrokenOff : public TutorialTest, public testing::WithParamInterface<Moment> {
protected:
    TutorialBrokenOff()
    {
        Begin(Device::Fingers);
        const Moment moment = GetParam();
        // Stops at a later step too, so that a missed one does not set the player playing on to
        // the end. The checks below then tell a stop at the wanted step from one beyond it.
        PlayUntil([&] { return Step() >= moment.step && (!moment.text || Text() == TextOf(*moment.text)); });
        if (moment.text)
            EXPECT_GE(Step(), moment.step);
        else
            EXPECT_EQ(Step(), moment.step);
        sink->events.clear();
    }

    // Plays on past the break, and once more after the world has been left and entered again.
    void ExpectItLasts()
    {
        ExpectOrdinaryGame();
        // The events of the break have been compared by the caller. What is counted from here on
        // is what leaving and entering the world report, and that must be nothing.
        sink->events.clear();
        LeaveWorld();
        EnterWorld();
        ExpectOrdinaryGame();
        EXPECT_THAT(sink->About("Tutorial"), ElementsAre());
    }
};

TEST_P(TutorialBrokenOff, BySkipping)
{
    // Read before the tap, which ends the tutorial and with it the step to be reported.
    const int step = Step();
    Tap(Sees("InventoryWindow") ? "Tutorial(Clone)/ADS container/SkipButton" : "SkipTutorialButton");
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre("Tutorial : Skiped : " + std::to_string(step)));
    ExpectItLasts();
    EXPECT_FALSE(Achieved());
}

TEST_P(TutorialBrokenOff, ByLeavingTheWorld)
{
    LeaveWorld();
    EnterWorld();
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre()) << "leaving is no skip";
    ExpectItLasts();
    EXPECT_FALSE(Achieved());
}

INSTANTIATE_TEST_SUITE_P(, TutorialBrokenOff,
                         testing::ValuesIn(Moments({{0, UIText::Tutorial0},
                                                    {2, UIText::Tutorial2},
                                                    {11, UIText::Tutorial8},
                                                    {19, UIText::TapHereWoodenPlatform},
                                                    {19, UIText::CloseRecipeWindow},
                                                    {21, UIText::TapOnSwap},
                                                    {44, UIText::Tutorial28}},
                                                   StepsToStandAt())),
                         NameOf);

// Only where nothing holds the player still: no window, no tap to be made first.
class TutorialWalkedAway : public TutorialBrokenOff {};

TEST_P(TutorialWalkedAway, ByWalkingAway)
{
    ASSERT_FALSE(Tutorial().Protector().IsActiveAndEnabled() || Sees("InventoryWindow"));
    // Away from what the step points at, so that walking does not do the lesson on the way.
    const TutorialArrow& arrow = Tutorial().Arrow();
    const float from = GetPlayer().GetBounds().center.x;
    // Goes left only when the arrow points at a place in the world to the player's right, and
    // right in all other cases, also when the target is not in the world.
    const bool left = arrow.GetTargetState() == TargetState::World && arrow.WorldTargetPos().x > from;
    const float chunk = MiddleOfSpawnChunk();
    WalkTo(left ? chunk - 6 * 32 : chunk + 6 * 32);
    // Looks for one event among others, since the number of the running step is reported as well.
    EXPECT_THAT(sink->About("Tutorial"), testing::Contains("Tutorial : Skiped : Automatically"));
    ExpectItLasts();
    EXPECT_FALSE(Achieved());
}

INSTANTIATE_TEST_SUITE_P(, TutorialWalkedAway,
                         testing::ValuesIn(Moments({{3, UIText::Tutorial36},
                                                    {11, UIText::Tutorial8},
                                                    {22, UIText::Tutorial18},
                                                    {31, UIText::Tutorial22}},
                                                   {1, 2, 3, 4, 5, 7, 8, 11, 14, 15, 22, 23, 30, 31, 48, 51})),
                         NameOf);

} // namespace

} // namespace Quorvale
