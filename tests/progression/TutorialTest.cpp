#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "items/IBackpack.h"
#include "persistence/PrefsManager.h"
#include "player/IArmor.h"
#include "player/IPlayerClient.h"
#include "progression/Pupil.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "services/games/LocalGamesService.h"
#include "support/Hands.h"
#include "support/MemorySink.h"
#include "ui/GameUI.h"
#include "ui/hud/PlayerHud.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <gmock/gmock.h>

namespace Quorvale {

namespace {

using testing::ElementsAre;
using Testing::Hands::Sees;

class TutorialTest : public Pupil {
protected:
    static int Held(ItemId item) { return GetPlayer().GetBackpack()->GetItemCount(item); }
    static bool Achieved() { return LocalGamesService::Instance().States().front().completed; }

    void ExpectOrdinaryGame()
    {
        RunSeconds(0.5f);
        EXPECT_FALSE(GetWorld().GetWorldData().isTutorial);
        EXPECT_FALSE(GetPlayer().GetTutorialController() || Sees("Tutorial(Clone)") || Sees("SkipTutorialButton"));
        EXPECT_EQ(Held(ItemId::CopperPickaxe), 1);
        EXPECT_EQ(Held(ItemId::WoodenSword), 1);
        EXPECT_EQ(GetPlayer().GetPlayerHud()->MovementJoystick().Type(), Ui::JoystickType::Dynamic);
        EXPECT_EQ(GetPlayer().GetPlayerHud()->DigJoystick().Type(), Ui::JoystickType::Dynamic);

        if (!Sees("InventoryWindow"))
            Tap("BackpackButton(Clone)");
        Tap("InventoryWindow/ADS container/CloseButton");
        EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
        const float from = GetPlayer().TrPosition().x;
        const auto moved = [from] { return GetPlayer().TrPosition().x < from - 1; };
        Move({-1, 0}, moved, 2);
        EXPECT_TRUE(moved());
    }

    void PlayThrough(Device device)
    {
        Begin(device);
        PlayTo(58);
        EXPECT_GE(Held(ItemId::CopperBar), 2);
        EXPECT_TRUE(GetPlayer().GetArmor()->ArmorItems()[1]);
        EXPECT_FALSE(Achieved());
        PlayTo(59);

        std::vector<std::string> expected{"Tutorial : Started"};
        for (int step = 0; step < 59; ++step)
            expected.push_back("Tutorial : Completed : " + std::to_string(step));
        EXPECT_EQ(sink->About("Tutorial"), expected);
        EXPECT_TRUE(Achieved());
        ExpectOrdinaryGame();
    }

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
    Move({1, 0}, [] { return false; }, 0.5f);
    EXPECT_FALSE(Sees("InventoryWindow")) << "only the note takes taps";
    EXPECT_EQ(GetPlayer().TrPosition().x, start);

    PlayTo(3);
    Tap("BackpackButton(Clone)");
    EXPECT_FALSE(Sees("Tutorial(Clone)/Arrow") || Sees("Tutorial(Clone)/Hand"));
    EXPECT_TRUE(Sees("DescriptionButton"));
    Tap("InventoryWindow/ADS container/CloseButton");
    EXPECT_TRUE(Sees("Tutorial(Clone)/Arrow") && Sees("Tutorial(Clone)/Hand"));

    WalkTo(start - 20);
    EXPECT_NEAR(Tutorial().Arrow().GetRect().ScreenPosition().x, Engine::Screen::Size().x - TutorialArrow::EdgeBuffer,
                1);
    EXPECT_NEAR(Tutorial().Arrow().GetGameObject().LocalRotation(), 90, 15);

    PlayTo(7);
    Tap("OptionsButton");
    EXPECT_FALSE(Sees("DescriptionButton") || Sees("Tutorial(Clone)/Hand"));
    Tap("ResumeButton");
    EXPECT_TRUE(Sees("DescriptionButton") && Sees("Tutorial(Clone)/Hand"));
    EXPECT_FALSE(Sees("Tutorial(Clone)/Arrow")) << "this step has none";
}

TEST_F(TutorialTest, WalkingAwayWarnsAndThenEndsIt)
{
    Begin(Device::KeysAndMouse);
    PlayTo(7);
    const int spawn = Tutorial().StartChunkPos().x;
    const auto chunk = static_cast<float>(spawn - spawn % 32 + 16);
    WalkTo(chunk + 5 * 32);
    EXPECT_EQ(Text(), TextOf(UIText::LeavingZone));
    PlayTo(8);
    EXPECT_EQ(Step(), -1) << "the next step waits";
    WalkTo(chunk + 4 * 32);
    EXPECT_EQ(Step(), -1);
    WalkTo(chunk + 3 * 32);
    EXPECT_EQ(Text(), TextOf(UIText::Tutorial6));

    WalkTo(chunk + 5 * 32);
    sink->events.clear();
    WalkTo(chunk + 6 * 32);
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre("Tutorial : Skiped : Automatically", "Tutorial : Skiped : 8"));
    ExpectOrdinaryGame();
}

// A step, and the text that marks the moment within it.
struct Moment {
    int step;
    UIText text;
};

class TutorialBrokenOff : public TutorialTest, public testing::WithParamInterface<Moment> {
protected:
    TutorialBrokenOff()
    {
        Begin(Device::Fingers);
        PlayUntil([] { return Step() >= GetParam().step && Text() == TextOf(GetParam().text); });
        EXPECT_GE(Step(), GetParam().step);
    }
};

TEST_P(TutorialBrokenOff, BySkipping)
{
    const int step = Step();
    sink->events.clear();
    Tap(Sees("InventoryWindow") ? "Tutorial(Clone)/ADS container/SkipButton" : "SkipTutorialButton");
    ExpectOrdinaryGame();
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre("Tutorial : Skiped : " + std::to_string(step)));
    EXPECT_FALSE(Achieved());
}

TEST_P(TutorialBrokenOff, ByLeavingTheWorld)
{
    sink->events.clear();
    LeaveWorld();
    EnterWorld();
    EXPECT_THAT(sink->About("Tutorial"), ElementsAre());
    ExpectOrdinaryGame();
}

INSTANTIATE_TEST_SUITE_P(, TutorialBrokenOff,
                         testing::Values(Moment{0, UIText::Tutorial0}, Moment{2, UIText::Tutorial2},
                                         Moment{11, UIText::Tutorial8}, Moment{19, UIText::TapHere},
                                         Moment{19, UIText::CloseRecipeWindow}, Moment{21, UIText::TapOnSwap},
                                         Moment{44, UIText::Tutorial28}),
                         [](const auto& moment) { return std::string(EnumName(moment.param.text)); });

} // namespace

} // namespace Quorvale
