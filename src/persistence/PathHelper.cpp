/*
 * Builds the paths of the save folder and of the packaged templates. Save paths grow from
 * SavePath, mostly through Created, which makes a folder and notes it in a set shared by the
 * threads under a mutex. Player ids pass Checked before they enter a name. The seed arithmetic at
 * the end ties a world to its template.
 */
#include "persistence/PathHelper.h"

#include "core/MathHelper.h"
#include "engine/files/Files.h"
#include "persistence/SaveError.h"

#include <fmt/core.h>

#include <mutex>
#include <string>
#include <unordered_set>

namespace Quorvale::PathHelper {
namespace {

// Each save's file asks for its folders, and on a page each look costs about what a small write does: a folder is made
// or found once a run. One deleted since is made again by the first write that misses it.
Path Created(Path folder)
{
    static std::mutex mutex;
    static std::unordered_set<std::string> known;
    {
        const std::scoped_lock lock(mutex);
        if (known.contains(folder.native()))
            return folder;
    }
    // The lock is not held during the slow disk call. Two threads may then ask for the same
    // folder, and the second gets no error, since create_directories accepts one that exists.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw SaveError(fmt::format("Cannot create {}: {}", folder.string(), error.message()));
    const std::scoped_lock lock(mutex);
    known.insert(folder.native());
    return folder;
}

std::string_view Checked(std::string_view playerId)
{
    if (!IsValidPlayerId(playerId))
        throw SaveError(fmt::format("\"{}\" cannot be a player's id", playerId));
    return playerId;
}

} // namespace

Path SavePath()
{
    return Created(Engine::Files::PersistentFolder() / "save" / "bramblecot");
}

Path WorldDataSavePath()
{
    return Created(SavePath() / "WorldData");
}

// Makes the parents but not this folder, so that CreateWorld can still tell whether the id is
// taken.
Path WorldFolder(int worldId)
{
    return WorldDataSavePath() / fmt::format("${}", worldId);
}

Path WorldDataPath(int worldId)
{
    return Created(WorldFolder(worldId));
}

Path FilePath(int worldId, std::string_view fileName)
{
    return WorldDataPath(worldId) / fileName;
}

Path PlayerDataSavePath()
{
    return Created(SavePath() / "PlayerData");
}

Path PlayerFolder(std::string_view playerId)
{
    return PlayerDataSavePath() / fmt::format("${}", Checked(playerId));
}

Path PlayerDataPath(std::string_view playerId)
{
    return Created(PlayerFolder(playerId));
}

Path WorldMapSavePath()
{
    return Created(SavePath() / "MapData");
}

Path WorldMapPath(std::string_view playerId, int worldId)
{
    return WorldMapSavePath() / fmt::format("{};{}", Checked(playerId), worldId);
}

Path QuestsSavePath()
{
    return Created(SavePath() / "QuestData");
}

Path ScreenshotsSavePath()
{
    return Created(SavePath() / "Screenshots");
}

bool IsValidPlayerId(std::string_view playerId)
{
    using namespace std::string_view_literals;
    // The sv literal keeps the zero character in the set. A semicolon is refused because it parts
    // id and world in a map's name, as in "anna;7".
    return !playerId.empty() && playerId.find_first_of("/;\0"sv) == std::string_view::npos;
}

Path GetStreamingAssetsDataPath(std::string_view fileName)
{
    return Engine::Files::DataFolder() / fileName;
}

std::string TemplateFolderName(int templateNumber)
{
    return fmt::format("world_{}", templateNumber);
}

Path TemplateFilePath(int templateNumber, std::string_view fileName)
{
    return GetStreamingAssetsDataPath(TemplateFolderName(templateNumber)) / fileName;
}

int GetRndBasedOnSeed(std::int64_t seed)
{
    constexpr int Period = 40;
    // Places 0 to 5 give template 0, 6 to 11 give 1, 12 to 19 give 2, 20 to 29 give 3 and 30 to 39
    // the test template: seed 47 has place 7 and so template 1.
    constexpr int FirstOfNext[] = {6, 12, 20, 30};
    const int place = MathHelper::Mod(seed, Period);
    for (int number = 0; number <= LastTemplate; ++number) {
        if (place < FirstOfNext[number])
            return number;
    }
    return TestTemplate;
}

} // namespace Quorvale::PathHelper
