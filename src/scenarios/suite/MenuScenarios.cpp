/*
 * Scenarios for the main menu: choosing, creating and deleting players and worlds, and the
 * SceneObjectIsActive check itself. They click through PlayWindow, SelectPlayerWindow and
 * SelectWorldWindow in that order, waiting for each window before using its buttons. Results are
 * read from the saved players and worlds that WorldHelper lists, so the counts rely on starting
 * with none. For the same reason scenarios clear the saves when they are done.
 */
#include "engine/scene/GameObject.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldHelper.h"
#include "player/IPlayer.h"
#include "scenarios/suite/SharedSteps.h"

namespace Quorvale::Tests {
namespace {

Routine StartAtPlayerSelection()
{
    co_await ClearingForTest();
    co_await LoadMenuScene();
    co_await OpenPlayerSelection();
}

Routine DeleteEntry(std::string button)
{
    // The entry's button only opens the confirmation, and the deletion itself is the second click.
    // The window is awaited in between because Click finds only shown objects.
    Click(button);
    co_await CheckWindow("ConfirmDeleteWindow");
    Click("ConfirmDeleteWindow/Background/DeleteButton");
}

// Turns a failed check into its text, so that a scenario can examine the message. An empty result
// means that the check passed.
std::string FailureOf(const std::string& path, bool check)
{
    try {
        SceneObjectIsActive(path, check);
        return "";
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
}

SCENARIO(MainMenuTest_AHiddenObjectIsToldFromAMissingOne)
{
    co_await ClearingForTest();
    co_await LoadMenuScene();
    co_await CheckWindow("PlayWindow");
    // Fetched while the button is still shown. Find does not return hidden objects, so this
    // reference is the way to switch it on again.
    Engine::GameObject& button = *Engine::GameObject::Find("PlayButton");
    button.SetActive(false);
    Check(FailureOf("PlayButton", true).starts_with("oops PlayButton "), FailureOf("PlayButton", true));
    Check(FailureOf("NoSuchButton", true).starts_with("Null: NoSuchButton "), FailureOf("NoSuchButton", true));
    // When an object is expected not to be shown, hidden and missing are equally good, so neither
    // may produce a message.
    Check(FailureOf("PlayButton", false).empty() && FailureOf("NoSuchButton", false).empty(), "A hidden one counts");
    button.SetActive(true);
    Check(FailureOf("PlayButton", false).starts_with("oops PlayButton "), FailureOf("PlayButton", false));
    co_await ClearingForTest();
}

SCENARIO(MainMenuTest_ClearingLeavesAWorldFolderThatIsNotListed)
{
    co_await CreateWorld(true);
    // Made directly on disk and not through the game, so the world list does not know it. Clearing
    // must remove what is listed and leave this folder alone.
    const std::filesystem::path unlisted = PathHelper::WorldDataSavePath() / "$99";
    std::filesystem::create_directories(unlisted);
    co_await ClearingForTest();
    Check(WorldHelper::GetSavedPlayers().empty(), "A player is left");
    Check(WorldHelper::GetSavedWorlds().empty(), "A world is left");
    Check(std::filesystem::is_directory(unlisted), "The unlisted folder went too");
}

SCENARIO(MainMenuTest_2PlayersTest)
{
    co_await CreateWorld();
    co_await PlayerMove(GetPlayer(), {1, 0}, 1);
    // Lets the player come to rest after the move, so that the position noted next is the one the
    // player leaves the world at.
    co_await Sleep(1.5f);
    const Vector2i leftAt = GetPlayer().CurrentPosWorld();
    // Passing false keeps the saves: the world made here is chosen again below by the second
    // player.
    co_await ExitWorld(false);

    co_await CheckWindow("PlayWindow", 1);
    co_await OpenPlayerSelection();
    co_await CreateRandomPlayer();
    co_await CheckWindow("SelectWorldWindow");
    ChooseFirstWorld();
    co_await Sleep(5);
    co_await CheckWindow(Hud);
    // The second player is new to this world and must not begin where the first one stopped.
    Check(GetPlayer().CurrentPosWorld() != leftAt, "Wrong position");
    co_await ExitWorld();
}

SCENARIO(MainMenuTest_PlayPanel)
{
    co_await StartAtPlayerSelection();
    Click("SelectPlayerWindow/Lower/BackButton");
    co_await CheckWindow("PlayWindow");
    co_await ClearingForTest();
}

SCENARIO(MainMenuTest_PlayerCreation)
{
    co_await StartAtPlayerSelection();
    co_await CreateFreshPlayer();
    co_await ClearingForTest();
}

SCENARIO(MainMenuTest_PlayerDeleting)
{
    co_await StartAtPlayerSelection();
    co_await CreateFreshPlayer();
    co_await CheckWindow("SelectWorldWindow");
    // Creating a player leads on to the world selection, so the way to the player's delete button
    // is one step back.
    Click("SelectWorldWindow/Lower/BackButton");
    co_await CheckWindow("SelectPlayerWindow");
    // The row in the grid is named after the player's id, which is read from the saves while the
    // player still exists.
    co_await DeleteEntry("SelectPlayerWindow/UpperBackground/Players/Grid/" + FirstPlayerId() + "/DeleteButton");
    Check(WorldHelper::GetSavedPlayers().empty(), "Плеер не удалился");
    co_await ClearingForTest();
}

SCENARIO(MainMenuTest_WorldCreation)
{
    co_await CreateWorld(true);
    Check(WorldHelper::GetSavedWorlds().size() == 1, "Мир не создался");
    Check(WorldHelper::GetSavedPlayers().size() == 1, "Плеер не создался");
    co_await ClearingForTest();
}

SCENARIO(MainMenuTest_WorldDeleting)
{
    // Passing true ends back in the menu with the world saved, which is why the next step already
    // expects PlayWindow.
    co_await CreateWorld(true);
    co_await CheckWindow("PlayWindow", 1);
    co_await OpenPlayerSelection();
    ChooseFirstPlayer();
    co_await CheckWindow("SelectWorldWindow");
    // The path must match the scene's object names letter for letter, "Wordls" included. For a
    // world the confirmation is opened by the button named EditButton, not DeleteButton.
    co_await DeleteEntry("SelectWorldWindow/UpperBackground/Wordls/Grid/" + FirstWorldId() + "/EditButton");
    Check(WorldHelper::GetSavedWorlds().empty(), "Мир не удалился");
    co_await ClearingForTest();
}

} // namespace
} // namespace Quorvale::Tests
