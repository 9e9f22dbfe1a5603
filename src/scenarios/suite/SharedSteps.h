#pragma once

#include "catalogue/ids/ItemId.h"
#include "scenarios/suite/IntegrationTestsUtils.h"

#include <optional>

namespace Quorvale {

class IMainInstance;
class IWorld;

namespace Tests {

inline constexpr char Hud[] = "PlayerHUD(Clone)";

IMainInstance& GetMain();
IWorld& GetWorld();
// Fails when there is none. The player is another object after each entry into a world.
IPlayer& GetPlayer();
// Into the player's backpack; answers the slot.
int Give(ItemId id, int count = 1);

// Each fails when there is none.
std::string FirstPlayerId();
std::string FirstWorldId();

void DeleteSavedPlayers();
void DeleteSavedWorlds();

Routine LoadMenuScene(bool guideSpawn = false);
Routine CheckRateUs(float timeout = DefaultTimeout);
Routine CheckWindow(std::string windowName, float timeout = DefaultTimeout, bool obligatorily = true);
void SceneObjectIsActive(const std::string& path, bool check = true,
                         std::source_location place = std::source_location::current());

// Ends the game, deletes every saved player and world with their maps, and leaves the next menu to start afresh.
Routine ClearingForTest();

// From the play window to the list of players.
Routine OpenPlayerSelection();
// In the open name window: takes a random name and confirms it.
void EnterRandomName();
// In the list of players. The second deletes all the others first.
Routine CreateRandomPlayer();
Routine CreateFreshPlayer();
// In their lists: both choose the first saved one.
void ChooseFirstPlayer();
void ChooseFirstWorld();

// A new player in a new test world, with a pickaxe, a sword, a hammer and a bow in the hotbar's slots 0 to 3.
// `tickSpawn` true switches the spawning of creatures off.
Routine CreateWorld(bool exitWorld = false, bool tickSpawn = true, bool guideSpawn = false);
// The same without the hammer and the bow, in a world copied from that packaged one, or else the test meadow.
Routine EnterNewWorld(bool tickSpawn, bool guideSpawn, std::optional<int> worldTemplate = {});
Routine ExitWorld(bool clearTest = true);
Routine ReenterWorld(float time = 5);

Routine PauseGame();
void ResumeGame();
Routine SelectSlot(int slot);
Routine OpenInventory();

} // namespace Tests
} // namespace Quorvale
