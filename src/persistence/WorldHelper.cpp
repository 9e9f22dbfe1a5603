/*
 * Lists and deletes the saved worlds and players. A listing goes from folder names to ids and from
 * there to the serializers, and a save found damaged costs the list just that one entry. Deleting
 * takes the save's folder and then its explored maps, which lie together in one folder and are
 * found by the two halves of their names.
 */
#include "persistence/WorldHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/files/Files.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"
#include "persistence/WorldSerializer.h"
#include "persistence/players/PlayerSerializer.h"

namespace Quorvale {
namespace {

namespace fs = std::filesystem;

// What follows the dollar sign in the names of the folders that have one.
std::vector<std::string> SlotNames(fs::path (*parent)())
{
    std::vector<std::string> names;
    // parent is called inside the guard because making the folder can throw; the list is then
    // empty.
    Log::Guard("Listing the saves", [&] {
        for (const fs::path& entry : Engine::Files::List(parent())) {
            std::error_code ignored;
            if (const std::string name = entry.filename().string();
                name.starts_with('$') && fs::is_directory(entry, ignored))
                names.push_back(name.substr(1));
        }
    });
    return names;
}

// Only a number as the game writes it: "007" would lead to another folder.
std::optional<int> ParseWorldId(std::string_view text)
{
    const std::optional<int> id = Engine::Text::ParseInt(text);
    return id && std::to_string(*id) == text ? id : std::nullopt;
}

// A folder without a world file is passed over in silence, not logged as damaged.
bool HasWorldFile(int worldId)
{
    return Utils::SaveExists(PathHelper::WorldFolder(worldId) / WorldSerializer::FileName);
}

} // namespace

std::vector<WorldData> WorldHelper::GetSavedWorlds()
{
    std::vector<WorldData> worlds;
    for (const std::string& name : SlotNames(PathHelper::WorldDataSavePath)) {
        try {
            if (const auto worldId = ParseWorldId(name); worldId && HasWorldFile(*worldId))
                worlds.push_back(WorldSerializer::Deserialize(*worldId));
        } catch (const std::runtime_error& error) {
            Log::Error("World is corrupted");
            Log::Warning("{}", error.what());
        }
    }
    return worlds;
}

std::vector<PlayerData> WorldHelper::GetSavedPlayers()
{
    std::vector<PlayerData> players;
    for (const std::string& id : SlotNames(PathHelper::PlayerDataSavePath)) {
        try {
            // The id is checked first, so a folder named "$a;b" or just "$" is skipped without an
            // entry in the log.
            if (PlayerData player; PathHelper::IsValidPlayerId(id) && PlayerSerializer::Deserialize(id, player))
                players.push_back(std::move(player));
        } catch (const SaveError& error) {
            Log::Error("A player is left out of the list: {}", error.what());
        }
    }
    return players;
}

// remove_all deletes links, never what they point to.
void WorldHelper::DeleteWorld(int worldId)
{
    // If the folder cannot be removed, the maps stay too. The empty player id matches no map, so
    // the world's number alone decides.
    Log::Guard("Deleting a world", [&] {
        fs::remove_all(PathHelper::WorldFolder(worldId));
        Helper::DeleteMapFile({}, worldId);
    });
}

void WorldHelper::DeletePlayer(std::string_view playerId)
{
    // An id that PathHelper refuses throws before a file is touched.
    Log::Guard("Deleting a player", [&] {
        fs::remove_all(PathHelper::PlayerFolder(playerId));
        Helper::DeleteMapFile(playerId, std::nullopt);
    });
}

void Helper::DeleteMapFile(std::string_view playerId, std::optional<int> worldId)
{
    for (const fs::path& file : Engine::Files::List(PathHelper::WorldMapSavePath())) {
        const std::string name = file.filename().string();
        const auto parts = Engine::Text::Split(name, ';');
        if (parts.size() != 2)
            continue;
        const bool ofPlayer = !playerId.empty() && parts[0] == playerId;
        // From "anna;7.x" the part before the dot gives 7. Without the first test, a name with no
        // readable number would equal an absent worldId, and deleting one player would take such
        // maps of others.
        const bool ofWorld = worldId && ParseWorldId(parts[1].substr(0, parts[1].find('.'))) == worldId;
        if (ofPlayer || ofWorld)
            fs::remove(file);
    }
}

} // namespace Quorvale
