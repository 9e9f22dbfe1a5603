/*
 * Walks through the menus as a player would, from the first window into a world and back, by
 * tapping named controls, typing and pressing keys. What a test needs beforehand is written
 * straight to storage or preferences, and the results are read from there as well as from the
 * screen. Entering a world runs behind the loading screen, so those tests wait for the game before
 * they look at it. The later tests take single parts, such as windows, the progress bar and the
 * loading screen, and drive them directly.
 */
#include "engine/files/DataParts.h"
#include "engine/files/Resources.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldHelper.h"
#include "persistence/players/PlayerSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/ILoadingScreen.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/ProgressBar.h"
#include "ui/localization/LocalizationController.h"

#include <gmock/gmock.h>

#include <set>

namespace Quorvale {
namespace {

using namespace Testing::Hands;
using Engine::GameObject;
using Engine::Key;
using testing::ElementsAre;

class Menu : public Testing::MenuTest {
protected:
    // With the flag set, PlayButton starts the tutorial instead of opening the list of players.
    // The one test about the first play sets it again itself.
    Menu() { Prefs().FirstTimeComponent.Set(false); }

    static PrefsManager& Prefs() { return GetMain().GetPrefsManager(); }
    static ILoadingScreen& Overlay() { return GetMain().GetLoadingScreen(); }

    // Writes the player without going through the menu. Call it before the list is opened; the id
    // in the returned data names the player's entry there.
    static PlayerData SavePlayer(std::string name)
    {
        PlayerData player = PlayerData::CreateNew(std::move(name));
        PlayerSerializer::Serialize(player);
        return player;
    }

    // Keeps running until three things hold at once: the game is initialized, the loading screen
    // is gone and the hotbar can be seen. Any one alone can be true too early, for instance while
    // the world is still covered.
    bool ReachesTheGame()
    {
        return RunUntil([] { return GetMain().GameInitialized() && !Overlay().IsShown() && Sees("HotbarViewer"); });
    }
};

TEST_F(Menu, EveryLayoutBuilds)
{
    // Layouts are built by bare name, so a path loses its folder and its extension first.
    for (const std::string& path : Engine::Resources::List("Layouts"))
        EXPECT_NO_THROW(Layouts::Build(std::filesystem::path(path).stem().string())) << path;
}

TEST_F(Menu, ANewPlayerAndWorldAreMadeEnteredLeftAndFoundAgain)
{
    Tap("PlayButton");
    Tap("CreateCharacterButton");
    // No field has been tapped yet, so this text must not end up in the name checked below.
    Type("ignored until the field is tapped");
    Tap("InputField");
    Type("Анна");
    Tap("EnterButton");
    Tap("CreateWorldButton");
    Tap("DifficultyButton");
    RunSeconds(0.3f);
    Tap("HardButton");
    Tap("InputField");
    Type("Forest$2");
    // The second Enter and the Escape come when the world has already been confirmed. They must
    // neither make another world, hence the count of 1 below, nor call off the entry.
    Press(Key::Enter);
    Press(Key::Enter);
    Press(Key::Escape);
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_EQ(GetPlayer().GetPlayerData().name, "Анна");
    EXPECT_EQ(GetWorld().GetWorldData().difficulty, Difficulty::Hard);
    ASSERT_EQ(WorldHelper::GetSavedWorlds().size(), 1u);

    // In a corner of the world fewer chunks and chunklets are there to be counted by the loading screen.
    GetPlayer().Teleport({20, 1165}, {});
    ASSERT_TRUE(ReachesTheGame());
    Press(Key::Escape);
    Tap("ExitButton");
    Press(Key::Escape);
    EXPECT_TRUE(Sees("MenuWindow")) << "the exit cannot be called off";
    ASSERT_TRUE(RunUntil([] { return Sees("PlayWindow") && !Overlay().IsShown(); }));

    Tap("PlayButton");
    Tap("PlayerButton");
    // The name typed as "Forest$2" is listed as "Forest".
    EXPECT_EQ(GameObject::Find("WorldButton/Name")->RequireComponent<Ui::Text>().GetText(), "Forest");
    Tap("WorldButton");
    EXPECT_TRUE(ReachesTheGame());
}

// A name keeps to what the fonts draw and to its limit, which the field shows all along; spaces at its ends go, and a
// name of nothing else is refused.
TEST_F(Menu, ANameIsTrimmedDrawableAndNeverBlank)
{
    // Looked up anew at each call, because the same names serve the window for the character and
    // later the one for the world.
    const auto count = [] { return GameObject::Find("InputField/Count")->RequireComponent<Ui::Text>().GetText(); };
    const auto enter = [] { return &GameObject::Find("EnterButton")->RequireComponent<Ui::Button>(); };
    Tap("PlayButton");
    Tap("CreateCharacterButton");
    Tap("InputField");
    Type("   ");
    // Spaces count towards the limit although they are trimmed later, so the field reads 3 while
    // the name is still blank.
    EXPECT_EQ(count(), "3/24");
    EXPECT_FALSE(enter()->Interactable());
    Press(Key::Enter);
    EXPECT_TRUE(Sees("EnterWindow/Background")) << "a blank name was taken";

    Type("  Wren \xF0\x9F\xA5\xB0\xEF\xB8\x8F\xE2\x98\x85 "); // a face and an emoji selector, which the fonts lack
    // Three spaces were there already; two more, four letters, a space, the star and a last space
    // make 3 + 9 = 12. The two characters that were refused take up no room.
    EXPECT_EQ(count(), "12/24");
    ASSERT_TRUE(Sees("EnterWindow/Background/Refusal")) << "the face went without a word";
    EXPECT_EQ(GameObject::Find("Refusal")->RequireComponent<Ui::Text>().GetText(),
              GetMain().GetLocalizationController().GetDescription(UIText::CharacterRefused));
    Press(Key::Backspace);
    EXPECT_FALSE(Sees("EnterWindow/Background/Refusal")) << "the word outstays the next change";
    // Puts back the space that Backspace removed, so that there is one to trim at the end of the
    // name.
    Type(" ");
    Tap("EnterButton");
    Tap("CreateWorldButton");
    Tap("InputField");
    Type(std::string(300, 'w'));
    EXPECT_EQ(count(), "32/32");
    Press(Key::Enter);
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_EQ(GetWorld().GetWorldData().worldName, std::string(32, 'w'));
    EXPECT_EQ(GetPlayer().GetPlayerData().name, "Wren \xE2\x98\x85") << "the emoji is dropped, the star kept";
}

TEST_F(Menu, TheFirstPlayStartsATutorialAndKeepsOldSaves)
{
    SavePlayer("Old");
    Prefs().FirstTimeComponent.Set(true);
    Tap("PlayButton");
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_TRUE(GetWorld().GetWorldData().isTutorial);
    // The old player and the one made for the tutorial.
    EXPECT_EQ(WorldHelper::GetSavedPlayers().size(), 2u);
    EXPECT_FALSE(Prefs().FirstTimeComponent.Get());

    Press(Key::Escape);
    EXPECT_FALSE(Sees("MenuWindow"));
    EXPECT_TRUE(Sees("SkipTutorialButton"));
}

TEST_F(Menu, AWorldThatCannotBeReadLeadsBackToTheList)
{
    SavePlayer("Ann");
    const auto world = WorldHelper::CreateWorld(WorldHelper::CreateRandomWorld(false), false, Difficulty::Easy);
    Tap("PlayButton");
    Tap("PlayerButton");
    // Removed only after the list was built, so the button is still there to tap while its world
    // can no longer be read.
    std::filesystem::remove_all(PathHelper::WorldDataPath(world->worldId));
    Tap("WorldButton");
    errors.Take();
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_TRUE(Sees("SelectWorldWindow"));
    EXPECT_FALSE(Sees("WorldButton"));
}

// Where the data comes after the menu, a new world waits behind the loading screen for the parts it needs; one whose
// parts cannot be had now leads back to the list, with no world saved and the next world's template as it was.
TEST_F(Menu, ANewWorldWaitsForItsDownloadAndOneThatCannotBeHadLeavesNothing)
{
    // The source below holds this by reference: changing it changes the answer that the waiting
    // world gets at its next question.
    Engine::DataParts::Progress coming{.fraction = 0};
    std::set<std::string> asked;
    Engine::DataParts::SetSource([&](std::string_view part) {
        asked.emplace(part);
        return coming;
    });
    // Takes the source away on every way out, a failed ASSERT included. The source refers to the
    // two locals above, which are destroyed after this one, so it cannot be asked once they are
    // gone.
    const struct Restore {
        ~Restore() { Engine::DataParts::SetSource({}); }
    } restore;
    const auto nameAWorld = [] {
        Tap("CreateWorldButton");
        Tap("InputField");
        Type("Moss");
        Tap("EnterButton");
    };
    SavePlayer("Ann");
    const int lastTemplate = Prefs().LastCreatedWorldComponent.Get();
    Tap("PlayButton");
    Tap("PlayerButton");
    nameAWorld();
    RunSeconds(0.5f);
    EXPECT_TRUE(Overlay().IsShown());
    // The set drops repeated questions and sorts the names, so the order here is alphabetical and
    // not the order of asking.
    EXPECT_THAT(asked, ElementsAre("game", PathHelper::TemplateFolderName(PathHelper::TestTemplate)));

    coming.failed = true;
    RunSeconds(0.2f);
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_TRUE(Sees("SelectWorldWindow"));
    EXPECT_TRUE(WorldHelper::GetSavedWorlds().empty());
    EXPECT_EQ(Prefs().LastCreatedWorldComponent.Get(), lastTemplate);

    // Assigning a whole new value also clears the failure, so the second attempt waits at one half
    // instead of being sent back.
    coming = {.fraction = 0.5f};
    nameAWorld();
    RunSeconds(0.5f);
    const auto& bar = GameObject::Find("ProgressBar/Progress")->RequireComponent<Ui::RectTransform>();
    EXPECT_GT(bar.sizeDelta.x, 0);
    EXPECT_TRUE(WorldHelper::GetSavedWorlds().empty()) << "made before its template had come";
    // An answer with nothing set lets the wait end, and only then may the world be saved.
    coming = {};
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_EQ(GetWorld().GetWorldData().worldName, "Moss");
}

// A draw that has to make an atlas or a shader holds up its frame; under the loading screen, that does no harm.
TEST_F(Menu, AWorldFirstDrawsNothingThatTheLoadingScreenDidNotMakeReady)
{
    SavePlayer("Ann");
    WorldHelper::CreateWorld(WorldHelper::CreateRandomWorld(false), false, Difficulty::Easy);
    Engine::GraphicsDevice& device = Engine::Graphics::Device();
    // Taking the count also resets it. Doing so after each frame under the loading screen throws
    // away what was made there, and what remains was made by frames the player sees.
    const auto underTheScreen = application->FrameDrawn.Subscribe([&] {
        if (Overlay().IsShown())
            device.TakeMadeByDraws();
    });
    Tap("PlayButton");
    Tap("PlayerButton");
    // Drops what drawing the menu has made so far, which would otherwise be counted against the
    // world.
    device.TakeMadeByDraws();
    Tap("WorldButton");
    ASSERT_TRUE(ReachesTheGame());
    RunSeconds(1.5f);
    EXPECT_EQ(device.TakeMadeByDraws(), 0);
}

TEST_F(Menu, TheBackKeyRetracesEachStep)
{
    SavePlayer("Ann");
    // Presses Escape once for each name and expects that window after the press, so the list is
    // the way back in order.
    const auto backTo = [](std::initializer_list<const char*> windows) {
        for (const char* window : windows) {
            Press(Key::Escape);
            EXPECT_TRUE(Sees(window)) << window;
        }
    };
    for (const char* button : {"PlayButton", "PlayerButton", "CreateWorldButton"})
        Tap(button);
    backTo({"SelectWorldWindow", "SelectPlayerWindow"});
    Tap("CreateCharacterButton");
    // The naming of a world was left by Escape before this. The tap must make a character only; a
    // world saved here would mean that the earlier window still reacts to the button.
    Tap("EnterButton");
    EXPECT_TRUE(WorldHelper::GetSavedWorlds().empty()) << "the abandoned world name no longer listens";
    backTo({"SelectPlayerWindow", "PlayWindow"});
    Tap("OptionsButton");
    Tap("CreditsButton");
    // From the credits four presses lead to the settings, the first window, the question about
    // quitting and that question again: Escape does not answer it.
    backTo({"SettingsWindow", "PlayWindow", "QuitWindow", "QuitWindow"});
    Tap("YesButton");
    EXPECT_TRUE(application->QuitRequested());
}

TEST_F(Menu, OnlyAConfirmedDeletionRemovesTheChosenPlayer)
{
    const PlayerData ann = SavePlayer("Ann");
    const PlayerData bob = SavePlayer("Bob");
    Tap("PlayButton");
    Tap(ann.id + "/DeleteButton");
    EXPECT_THAT(GameObject::Find("Question")->RequireComponent<Ui::Text>().GetText(), testing::HasSubstr("'Ann'"));
    Tap("CancelButton");
    Tap(bob.id + "/DeleteButton");
    // The longer path picks the button of the question, as the entries in the list have a
    // DeleteButton too.
    Tap("ConfirmDeleteWindow/Background/DeleteButton");
    EXPECT_TRUE(Sees("Players/Grid/" + ann.id));
    EXPECT_EQ(GameObject::Find("Players/Grid")->Children().size(), 1u);
    EXPECT_EQ(WorldHelper::GetSavedPlayers().size(), 1u);
}

TEST_F(Menu, SettingsAreStoredAtOnce)
{
    Tap("OptionsButton");
    const Vector2 slider = PlaceOf("Music/Slider");
    // Drags far to the left to bring the music down to 0. The sound must keep its 1, and no window
    // is closed before the values are read.
    Drag(slider, slider - Vector2(400, 0));
    Tap("FpsButton");
    EXPECT_EQ(Prefs().MusicComponent.Get(), 0);
    EXPECT_TRUE(Sees("Music/Badge/Off"));
    EXPECT_EQ(Prefs().SoundComponent.Get(), 1);
    EXPECT_TRUE(Prefs().ShowFPSComponent.Get());
}

TEST_F(Menu, OnlyAChoiceChangesTheLanguage)
{
    LocalizationController& texts = GetMain().GetLocalizationController();
    int changes = 0;
    const auto connection = texts.LanguageChanged.Subscribe([&] { ++changes; });
    Tap("LanguageButton");
    Tap("LanguageDE");
    // Leaving the window and opening it again must not report a change, so the count stays at the
    // one choice made.
    Press(Key::Escape);
    Tap("LanguageButton");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts.SystemLanguage(), Language::German);
    EXPECT_TRUE(Sees("LanguageDE/Mark"));
    EXPECT_FALSE(Sees("LanguageEN/Mark"));
}

TEST_F(Menu, TheRatingPromptComesEveryThirdStartUntilDeclined)
{
    // The fixture's own start is the first. Round one restarts into 2, without the prompt, and 3,
    // with it, then 4; round two goes to 5, 6 with the prompt again, and 7.
    for (const char* answer : {"LaterButton", "NeverButton"}) {
        RestartGame();
        EXPECT_FALSE(Sees("RateUsWindow"));
        RestartGame();
        EXPECT_FALSE(Sees("PlayWindow"));
        Tap(answer);
        EXPECT_TRUE(Sees("PlayWindow"));
        RestartGame();
        EXPECT_FALSE(Sees("RateUsWindow"));
    }
}

// The tutorial waits for these events, and a window that was never shown must report its first close.
TEST_F(Menu, AWindowReportsItsFirstStateAndAfterThatOnlyItsChanges)
{
    auto& window = GameObject::Create("Window", nullptr, false).AddComponent<BaseWindow>();
    std::vector<std::string> events;
    window.OnOpen.Subscribe(window, [&] { events.emplace_back("open"); });
    window.OnClose.Subscribe(window, [&] { events.emplace_back("close"); });
    window.StateTriggered.Subscribe(
        window, [&](BaseWindow& sender) { events.emplace_back(&sender == &window ? "state" : "another"); });

    // The first Hide reports although nothing was open, the second is silent; Show reports once of
    // two, and the last Hide once more. Each report is a pair, with the state after the open or
    // close, which makes six entries.
    window.Hide();
    window.Hide();
    window.Show();
    window.Show();
    window.Hide();
    EXPECT_THAT(events, ElementsAre("close", "state", "open", "state", "close", "state"));
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(Menu, AProgressBarStaysWithinItsWidth)
{
    Overlay().Show(1, LoadingScreenType::Blocker);
    auto& bar = GameObject::Find("ProgressBar")->RequireComponent<ProgressBar>();
    const auto& progress = GameObject::Find("ProgressBar/Progress")->RequireComponent<Ui::RectTransform>();
    // The full bar is 500 wide: 2 of 5 gives 200, 7 of 5 stops at 500 and -1 of 5 at 0. A total of
    // 0 must give 0 as well and not the result of a division by zero.
    const struct {
        float current, total, width;
    } cases[] = {{2, 5, 200}, {7, 5, 500}, {-1, 5, 0}, {3, 0, 0}};
    for (const auto& [current, total, width] : cases) {
        bar.SetProgress(current, total);
        EXPECT_EQ(progress.sizeDelta.x, width) << current << " of " << total;
    }
    // Completes the single step that was announced, which takes the loading screen down again.
    Overlay().UpdateProgress(LoadingScreenType::Blocker);
}

TEST_F(Menu, TheLoadingScreenCountsEachChunkletOnceAndSwallowsTaps)
{
    using enum LoadingScreenType;
    const auto barWidth = [] {
        return GameObject::Find("Progress")->RequireComponent<Ui::RectTransform>().sizeDelta.x;
    };
    // Nothing to wait for, so nothing is shown.
    Overlay().Show(0, Blocker);
    EXPECT_FALSE(Overlay().IsShown());

    Overlay().Show(9, DestroyChunk);
    Overlay().Show(3, RenderChunklet);
    // With true the new number replaces the 9 instead of adding to it, so the total is 1 + 3 = 4.
    // The chunklet at 0 is reported twice but counts once, and with the one at 32 that makes 2.
    // Blocker was not announced and adds nothing: 2 of 4 is half the width, 250.
    Overlay().Show(1, DestroyChunk, true);
    for (int x : {0, 0, 32})
        Overlay().UpdateProgress(RenderChunklet, {x, 0});
    Overlay().UpdateProgress(Blocker);
    EXPECT_EQ(barWidth(), 250);
    // The loading screen is still up and takes the tap, so the window behind it stays.
    Tap("PlayButton");
    EXPECT_TRUE(Sees("PlayWindow"));

    // The last two of the four steps; the screen goes only when both kinds are complete.
    Overlay().UpdateProgress(DestroyChunk);
    Overlay().UpdateProgress(RenderChunklet, {64, 0});
    EXPECT_FALSE(Overlay().IsShown());
}

} // namespace
} // namespace Quorvale
