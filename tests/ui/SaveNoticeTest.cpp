#include "ui/SaveNotice.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/files/SaveStatus.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/ILoadingScreen.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {
namespace {

using Engine::GameObject;
using Engine::SaveStatus::Keeping;
using Engine::SaveStatus::State;

class SaveNoticeTest : public Testing::GameTest {
protected:
    // The storage's state outlives a game: what a test reported is taken back, so that the tests after it start as a
    // page does.
    void TearDown() override
    {
        Engine::SaveStatus::Report(State::Kept);
        Engine::SaveStatus::TakeChange();
        Engine::SaveStatus::ReportKeeping(Keeping::ForGood);
        GameTest::TearDown();
    }

    static std::string Shown(std::string_view field)
    {
        GameObject* card = GameObject::Find("SaveNotice/Toast/Card");
        if (!card || !card->ActiveInHierarchy())
            return "";
        return card->Child(field).RequireComponent<Ui::Text>().GetText();
    }

    static std::string Text(UIText key) { return Main::Instance().GetLocalizationController().GetDescription(key); }
};

// What the player reads about a failed save says why, and the next save that goes through is told too.
TEST_F(SaveNoticeTest, EachChangeOfTheStorageIsToldOnceInTheGame)
{
    for (const auto& [state, heading, text] : {std::tuple{State::NoRoom, UIText::NotSaved, UIText::NotSavedNoRoom},
                                               {State::Refused, UIText::NotSaved, UIText::NotSavedRefused},
                                               {State::Kept, UIText::SavedAgain, UIText::SavedAgainText}}) {
        const std::int64_t reportedAt = Engine::Time::FrameCount();
        Engine::SaveStatus::Report(state);
        RunFrames(2);
        ASSERT_NE(Shown("Heading"), "");
        EXPECT_EQ(Shown("Heading"), Text(heading));
        EXPECT_EQ(Shown("Text"), Text(text));
        RunSeconds(Toast::Seconds + 1);
        EXPECT_EQ(Shown("Text"), "");
        // Remembered once the toast has gone, for a reader that comes late.
        const std::optional<SaveNotice::Said>& last = SaveNotice::Instance().Last();
        ASSERT_TRUE(last);
        EXPECT_EQ(last->text, Text(text));
        EXPECT_GT(last->frame, reportedAt);
    }
    Engine::SaveStatus::Report(State::Kept);
    RunFrames(2);
    EXPECT_EQ(Shown("Text"), "") << "a save that went through as before is not news";
}

// A save that fails as the player leaves a world is told on the menu, not under the loading screen.
TEST_F(SaveNoticeTest, WaitsForTheLoadingScreenToGo)
{
    ILoadingScreen& loading = Main::Instance().GetLoadingScreen();
    loading.Show(1, LoadingScreenType::Blocker);
    Engine::SaveStatus::Report(State::Refused);
    RunSeconds(Toast::Seconds + 1);
    EXPECT_EQ(Shown("Text"), "");
    loading.Hide();
    ASSERT_TRUE(RunUntil([] { return !Shown("Text").empty(); }));
    EXPECT_EQ(Shown("Text"), Text(UIText::NotSavedRefused));
}

// Where the browser may clear the saves, the player learns once how to keep them; where they are kept for good,
// never.
TEST_F(SaveNoticeTest, HowToKeepTheSavesIsToldOnceWhereTheyMayBeCleared)
{
    BoolPrefComponent& told = Main::Instance().GetPrefsManager().SavesMayBeClearedTold;
    for (const auto& [keeping, text] : {std::pair{Keeping::MayBeCleared, UIText::SavesKeptByBrowserSetting},
                                        {Keeping::ClearedUnlessOnHomeScreen, UIText::SavesKeptOnHomeScreen},
                                        {Keeping::ForGood, UIText::None}}) {
        told.Set(false);
        Engine::SaveStatus::ReportKeeping(keeping);
        RunFrames(2);
        EXPECT_EQ(Shown("Text"), text == UIText::None ? "" : Text(text));
        RunSeconds(Toast::Seconds + 1);
        EXPECT_EQ(Shown("Text"), text == UIText::None ? "" : Text(text)) << "long enough to be read";
        RunSeconds(10);
        EXPECT_EQ(Shown("Text"), "");
        EXPECT_EQ(told.Get(), text != UIText::None);
        RunSeconds(1);
        EXPECT_EQ(Shown("Text"), "") << "once";
    }
}

} // namespace
} // namespace Quorvale
