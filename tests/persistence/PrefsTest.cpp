/*
 * Checks that preferences set through PrefsManager survive an engine restart in their expected
 * stored form, and that a value set on another thread reaches the store and the subscribers once
 * frames run.
 */
#include "core/threads/ThreadProcessor.h"
#include "engine/files/Preferences.h"
#include "persistence/settings/PrefsManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quorvale::Testing {
namespace {

namespace Store = Engine::Preferences;
using Prefs = EngineTest;

TEST_F(Prefs, OutliveTheProgramInTheirStoredForms)
{
    {
        PrefsManager prefs;
        EXPECT_TRUE(prefs.FirstTimeComponent.Get());
        prefs.FirstTimeComponent.Set(false);
        prefs.MusicComponent.Set(0.3f);
        prefs.TotalQuestsCompleted.Increment();
        // Stored as two ints: 0x100000005 gives 5 in NextQuestL and 1 in NextQuestR. The low half
        // of 0xFFFFFFFF is -1 as a signed int, so joining the halves must not spread its sign into
        // the high one.
        prefs.NextQuest.Set(0x100000005);
        prefs.LastQuestChanged.Set(0xFFFFFFFF);
        // Reads back as false below: not every non-zero number counts as true.
        Store::SetInt("Tutorial", 2);
    }
    RestartEngine();

    const PrefsManager prefs;
    EXPECT_EQ(std::tuple(Store::GetInt("NextQuestL"), Store::GetInt("NextQuestR")), std::tuple(5, 1));
    EXPECT_EQ(prefs.NextQuest.Get(), 0x100000005);
    EXPECT_EQ(prefs.LastQuestChanged.Get(), 0xFFFFFFFF);
    EXPECT_EQ(prefs.MusicComponent.Get(), 0.3f);
    EXPECT_EQ(prefs.TotalQuestsCompleted.Get(), 1);
    EXPECT_FALSE(prefs.FirstTimeComponent.Get());
    EXPECT_FALSE(prefs.TutorialComponent.Get());
}

TEST_F(Prefs, AChangeFromAnotherThreadIsWrittenByTheMainOne)
{
    ThreadProcessor::Instance().StarPool();
    PrefsManager prefs;
    std::vector<int> announced;
    const auto connection =
        prefs.LanguageComponent.ValueChanged.Subscribe([&](int value) { announced.push_back(value); });

    std::jthread([&] {
        prefs.LanguageComponent.Set(3);
        prefs.LanguageComponent.Set(4);
    }).join();
    EXPECT_EQ(prefs.LanguageComponent.Get(), 4);
    EXPECT_FALSE(Store::HasKey("Language"));

    RunFrames(2);
    // Both changes are announced, but with the value current by then, so the subscriber gets 4
    // twice and never sees 3.
    EXPECT_THAT(announced, testing::ElementsAre(4, 4));
    EXPECT_EQ(Store::GetInt("Language"), 4);
}

} // namespace
} // namespace Quorvale::Testing
