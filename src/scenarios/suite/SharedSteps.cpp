/*
 * Takes the game through its menus as a player would, by waiting for windows and clicking on paths
 * in the scene, from cleared saves into a world and out again. EnterNewWorld is the whole way in;
 * ReenterWorld goes out to the menu and back in with the saves kept. Each step starts at the
 * window where the one before it ended, so their order matters. They keep no state of their own:
 * it lies in the game's instance and in the saves.
 */
#include "scenarios/suite/SharedSteps.h"

#include "app/MainInstance.h"
#include "catalogue/ItemSet.h"
#include "core/Constants.h"
#include "core/Main.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/scene/Scenes.h"
#include "items/IBackpack.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldHelper.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayer.h"
#include "scenarios/runner/ScenarioRun.h"
#include "world/IWorld.h"

#include <fmt/core.h>

namespace Quorvale::Tests {
namespace {

bool MenuIsUp()
{
    // HasInstance comes first, so GetMain is not called while the scene is still loading and has
    // no instance.
    return Main::HasInstance() && GetMain().MenuInitialized();
}

bool GameHasStarted()
{
    return GetMain().GameInitialized();
}

Routine StopSpawningOnceStarted()
{
    co_await Engine::WaitUntil(GameHasStarted);
    GetMain().GetSpawnManager().SetDisableTickSpawn(true);
}

} // namespace

IMainInstance& GetMain()
{
    return Main::Instance();
}

IWorld& GetWorld()
{
    return GetMain().GetWorld();
}

// Gives the first player of the world that is open now. Ask again after a re-entry and do not keep
// the reference, as the next visit has its own player.
IPlayer& GetPlayer()
{
    Check(!GetWorld().Players().empty(), "There is no player in the world");
    return *GetWorld().Players().front();
}

int Give(ItemId id, int count)
{
    // The number returned is used by callers as the item's hotbar slot, to be handed to
    // SelectSlot.
    return GetPlayer().GetBackpack()->AddItem(ItemSet::GetItem(id), count, OriginOfItem::Generated);
}

// With several saves this is simply the first one listed. CreateFreshPlayer makes sure there is
// just one.
std::string FirstPlayerId()
{
    const auto players = WorldHelper::GetSavedPlayers();
    Check(!players.empty(), "There is no saved player");
    return players.front().id;
}

std::string FirstWorldId()
{
    const auto worlds = WorldHelper::GetSavedWorlds();
    Check(!worlds.empty(), "There is no saved world");
    return std::to_string(worlds.front().worldId);
}

void DeleteSavedPlayers()
{
    for (const PlayerData& player : WorldHelper::GetSavedPlayers())
        WorldHelper::DeletePlayer(player.id);
    // The list is read from the saves again, so a deletion that did not take effect shows up here.
    Check(WorldHelper::GetSavedPlayers().empty(), "Плееры не удалились");
}

void DeleteSavedWorlds()
{
    for (const WorldData& world : WorldHelper::GetSavedWorlds())
        WorldHelper::DeleteWorld(world.worldId);
    Check(WorldHelper::GetSavedWorlds().empty(), "Миры не удалились");
}

Routine LoadMenuScene(bool guideSpawn)
{
    Engine::Scenes::Load(Constants::MenuScene);
    co_await Engine::WaitUntil(MenuIsUp);
    // These settings need the instance that the wait above has brought up. Clearing
    // FirstTimeComponent keeps PlayButton leading to the choice of players; a scenario that wants
    // the tutorial sets it back afterwards.
    GetMain().SetTestMode(true);
    GetMain().GetPrefsManager().FirstTimeComponent.Set(false);
    GetMain().SetGuideSpawn(guideSpawn);
    co_await CheckRateUs();
}

Routine CheckRateUs(float timeout)
{
    if (GetMain().GetPrefsManager().RateUsVoted.Get())
        co_return;
    // The window may or may not come up, so its absence is no failure here.
    co_await WaitForActive("RateUsWindow", timeout, false);
    if (IsActive("RateUsWindow"))
        Click("RateUsWindow/Background/LaterButton");
}

Routine CheckWindow(std::string windowName, float timeout, bool obligatorily)
{
    co_await WaitForActive(windowName, timeout, obligatorily);
    // Applies whatever `obligatorily` says: a window that is not shown after the wait fails the
    // step. Use WaitForActive directly where it may be missing, as CheckRateUs does.
    Check(IsActive(windowName));
}

// "Null: " when nothing answers to the path, "oops " when it is there but hidden, or shown where it should not be.
void SceneObjectIsActive(const std::string& path, bool check, std::source_location place)
{
    if (IsActive(path) != check)
        Fail((check && !FindShownOrHidden(path) ? "Null: " : "oops ") + path, place);
}

// The settings, the quests and the achievements stay, and so does a world folder that the list of worlds cannot read.
Routine ClearingForTest()
{
    // Without an instance no save is touched and the cleanup scene is merely loaded.
    if (Main::HasInstance()) {
        MainInstance::CreateIfMissing().AbortGame(); // no worker may be saving while the files go
        const std::vector<WorldData> worlds = WorldHelper::GetSavedWorlds();
        for (const PlayerData& player : WorldHelper::GetSavedPlayers()) {
            // remove_all does not mind a path that does not exist, so a save with its folder
            // missing does not stop the clearing.
            std::filesystem::remove_all(PathHelper::PlayerDataPath(player.id));
            Helper::DeleteMapFile(player.id, 0);
        }
        for (const WorldData& world : worlds) {
            std::filesystem::remove_all(PathHelper::WorldDataPath(world.worldId));
            Helper::DeleteMapFile("", world.worldId);
        }
    }
    Engine::Scenes::Load(CleanupScene);
    co_await Sleep(2);
}

Routine OpenPlayerSelection()
{
    co_await CheckWindow("PlayWindow");
    Click("PlayButton");
    co_await CheckWindow("SelectPlayerWindow");
}

// Expects EnterWindow to be open, for a player or a world alike. The name has to be filled in
// before it is confirmed.
void EnterRandomName()
{
    Click("EnterWindow/Background/RandomButton");
    Click("EnterWindow/Background/EnterButton");
}

Routine CreateRandomPlayer()
{
    Click("CreateCharacterButton");
    co_await CheckWindow("EnterWindow");
    EnterRandomName();
}

Routine CreateFreshPlayer()
{
    // Removing older players first is what makes the count of exactly one below hold.
    DeleteSavedPlayers();
    co_await CreateRandomPlayer();
    Check(WorldHelper::GetSavedPlayers().size() == 1, "Плеер не создался");
}

void ChooseFirstPlayer()
{
    Click("SelectPlayerWindow/UpperBackground/Players/Grid/" + FirstPlayerId() + "/PlayerButton");
}

void ChooseFirstWorld()
{
    Click("SelectWorldWindow/UpperBackground/Wordls/Grid/" + FirstWorldId() + "/WorldButton");
}

Routine CreateWorld(bool exitWorld, bool tickSpawn, bool guideSpawn)
{
    co_await EnterNewWorld(tickSpawn, guideSpawn);
    // Given in this order after the pickaxe and sword a new player has, these take slots 2 and 3,
    // so the next kind of item lands in FirstGift, slot 4.
    Give(ItemId::WoodenHammer);
    Give(ItemId::WoodenBow);
    if (exitWorld)
        co_await ExitWorld(false);
}

Routine EnterNewWorld(bool tickSpawn, bool guideSpawn, std::optional<int> worldTemplate)
{
    co_await ClearingForTest();
    co_await LoadMenuScene(guideSpawn);
    // Must be set once the menu is up and before CreateWorldButton is clicked. It is passed on
    // even when empty.
    GetMain().SetTestTemplate(worldTemplate);
    co_await OpenPlayerSelection();
    co_await CreateFreshPlayer();
    co_await CheckWindow("SelectWorldWindow");

    DeleteSavedWorlds();
    Click("CreateWorldButton");
    co_await CheckWindow("EnterWindow");
    EnterRandomName();
    // A true `tickSpawn` switches spawning off, by way of SetDisableTickSpawn(true); pass false to
    // have creatures appear.
    if (tickSpawn)
        co_await StopSpawningOnceStarted();
    co_await Sleep(5);
    co_await CheckWindow(Hud);
}

Routine ExitWorld(bool clearTest)
{
    co_await PauseGame();
    Click("MenuWindow/Background/ExitPanel/ExitButton");
    // The question about rating can come up on the way out, so it is dismissed before the menu is
    // looked for.
    co_await CheckRateUs();
    co_await CheckWindow("PlayWindow");
    co_await Sleep(1);
    if (clearTest)
        co_await ClearingForTest();
}

Routine ReenterWorld(float time)
{
    // Each visit has a spawn manager of its own, and a stray slime would knock the player off a scenario's path.
    const bool spawningWasOff = GetMain().GetSpawnManager().DisableTickSpawn();
    // The saves must stay, as the player and the world are picked from them again below.
    co_await ExitWorld(false);
    co_await OpenPlayerSelection();
    ChooseFirstPlayer();
    co_await CheckWindow("SelectWorldWindow");
    ChooseFirstWorld();
    // Started alongside and not awaited, so spawning stops as soon as the game has started, while
    // this routine is still in its own wait.
    if (spawningWasOff)
        Engine::StartRoutine(GetMain(), StopSpawningOnceStarted());
    co_await Sleep(time);
    co_await CheckWindow(Hud);
}

Routine PauseGame()
{
    co_await CheckWindow(Hud);
    Click("PlayerHUD(Clone)/AdvertisingContainer/TopRightSafeZone/OptionsButton");
    co_await CheckWindow("MenuWindow");
}

void ResumeGame()
{
    Click("MenuWindow/Background/ResumePanel/ResumeButton");
}

Routine SelectSlot(int slot)
{
    co_await CheckWindow(Hud);
    // Slots count from 0, as in the Slot enum: FirstGift clicks HotbarItem_4.
    ClickMyToggle(fmt::format("PlayerHUD(Clone)/AdvertisingContainer/HotbarViewer/HotbarItem_{}/Toggle", slot));
    co_await Sleep(0.5f);
}

Routine OpenInventory()
{
    co_await CheckWindow(Hud, 2);
    Click("PlayerHUD(Clone)/AdvertisingContainer/HotbarViewer/BackpackButton(Clone)");
    co_await CheckWindow("InventoryWindow", 2);
}

} // namespace Quorvale::Tests
