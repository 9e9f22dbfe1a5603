#pragma once

#include "world/WorldData.h"
#include "world/records/PlayerData.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The save slots of the main menu. Main thread.
namespace Quorvale {

struct WorldIdentity {
    std::string name;
    int worldId = 0;
    std::int64_t seed = 0; // PathHelper::GetRndBasedOnSeed gives the template
};

namespace WorldHelper {

// Every readable one, unsorted. Damaged ones are logged, left out and left alone.
std::vector<WorldData> GetSavedWorlds();
std::vector<PlayerData> GetSavedPlayers();

// In the menu's order: the one played last first; of two played at one time, the one listed first.
template <class Record>
std::vector<Record> NewestFirst(std::vector<Record> records)
{
    std::ranges::stable_sort(records, std::greater{}, &Record::lastTimePlayed);
    return records;
}

// Chooses a new world's name (a random one for an empty text), an unused id, the next template
// and a seed that leads back to it.
WorldIdentity CreateRandomWorld(bool tutorial, std::string_view worldName = {});

// Copies the template (see WorldExtractor), then stamps and writes the record, ready for IWorld::Init.
// On failure: logged, nothing is left on disk and nothing is answered.
std::optional<WorldData> CreateWorld(const WorldIdentity& identity, bool tutorial, Difficulty difficulty);

// Each removes the folder and the explored maps that belong to it. Failures are logged.
void DeleteWorld(int worldId);
void DeletePlayer(std::string_view playerId);

} // namespace WorldHelper

namespace Helper {

// Deletes the explored maps of that player (empty: nobody) and those of that world.
void DeleteMapFile(std::string_view playerId, std::optional<int> worldId);

} // namespace Helper
} // namespace Quorvale
