/*
 * Makes a new world in two calls. CreateRandomWorld settles name, id and seed without making the
 * world's folder; CreateWorld takes that identity, claims the folder, copies the template and
 * writes the stamped record. The template's number is not handed over: SeedFor picks a seed from
 * which GetRndBasedOnSeed gives that number again. PrefsManager keeps the template used last and
 * whether the first round is over.
 */
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Utf8.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"
#include "persistence/WorldExtractor.h"
#include "persistence/WorldHelper.h"
#include "persistence/WorldSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "ui/ILoadingScreen.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale::WorldHelper {
namespace {

constexpr std::size_t LongestName = 50;
constexpr std::int64_t FirstMorning = 300;

std::string FirstFreeName()
{
    const std::vector<WorldData> worlds = GetSavedWorlds();
    // With "My world_0" and "My world_2" listed, the answer is "My world_1".
    for (int number = 0;; ++number) {
        std::string name = fmt::format("My world_{0}", number);
        if (std::ranges::find(worlds, name, &WorldData::worldName) == worlds.end())
            return name;
    }
}

std::string TidyName(std::string_view wanted)
{
    // Trimmed before the cut so that leading blanks use up none of the length, and again after it
    // because the cut can fall just behind a blank.
    const std::string cut = Engine::Utf8::Truncate(Engine::Text::Trim(wanted), LongestName);
    return cut.empty() ? FirstFreeName() : std::string(Engine::Text::Trim(cut));
}

int CountTemplates()
{
    int count = 0;
    std::error_code ignored;
    // Stops at the first gap: with templates 0, 1 and 3 packaged the count is 2. An error while
    // looking counts as a missing template.
    while (count <= PathHelper::LastTemplate &&
           std::filesystem::exists(PathHelper::TemplateFilePath(count, "c.0"), ignored))
        ++count;
    return count;
}

// Each template in turn; once all have been seen, any but the last one used.
int NextTemplate(PrefsManager& prefs)
{
    const int count = CountTemplates();
    const int last = std::max(prefs.LastCreatedWorldComponent.Get(), -1);
    // With 4 templates, last 2 gives 3; last 3 turns to the random choice, and the stored flag
    // keeps it there.
    if (!prefs.AllWorldsCreated.Get() && last < count - 1)
        return last + 1;

    prefs.AllWorldsCreated.Set(true);
    std::vector<int> others;
    for (int number = 0; number < count; ++number) {
        if (number != last)
            others.push_back(number);
    }
    // With template 0 alone and used last, nothing is left to draw from, so it is taken again.
    return others.empty() ? 0 : others[RandomManager::Next(static_cast<int>(others.size()))];
}

int UnusedWorldId()
{
    int worldId = RandomManager::NextInt();
    while (std::filesystem::exists(PathHelper::WorldFolder(worldId)))
        worldId = RandomManager::NextInt();
    return worldId;
}

// templateNumber must be one that GetRndBasedOnSeed can give, 0 to 3 or 666, or the loop does not
// end.
std::int64_t SeedFor(int templateNumber)
{
    int seed = RandomManager::NextInt();
    while (PathHelper::GetRndBasedOnSeed(seed) != templateNumber)
        seed = RandomManager::NextInt();
    return seed;
}

WorldData Stamped(const WorldIdentity& identity, bool tutorial, Difficulty difficulty)
{
    // The template's record is the base: the spawn cells and whatever else is not set below stay
    // as they were packaged.
    WorldData world = WorldSerializer::Deserialize(identity.worldId);
    world.worldName = identity.name;
    world.randomSeed = identity.seed;
    world.isTutorial = tutorial;
    world.difficulty = difficulty;
    world.isNew = true;
    world.time = FirstMorning;
    return world;
}

} // namespace

WorldIdentity CreateRandomWorld(bool tutorial, std::string_view worldName)
{
    IMainInstance& main = Main::Instance();
    PrefsManager& prefs = main.GetPrefsManager();
    WorldIdentity identity;
    identity.name =
        worldName.empty() ? TidyName(main.GetLocalizationController().GetRandomWorldName()) : TidyName(worldName);
    const int templateNumber = tutorial          ? 0
                               : main.TestMode() ? main.TestTemplate().value_or(PathHelper::TestTemplate)
                                                 : NextTemplate(prefs);
    // If the save folder cannot be reached, CreateWorld fails too and has the last word.
    Log::Guard("Choosing a world's id", [&] { identity.worldId = UnusedWorldId(); });
    identity.seed = SeedFor(templateNumber);
    prefs.LastCreatedWorldComponent.Set(templateNumber);
    return identity;
}

std::optional<WorldData> CreateWorld(const WorldIdentity& identity, bool tutorial, Difficulty difficulty)
{
    ILoadingScreen& loadingScreen = Main::Instance().GetLoadingScreen();
    bool ownsFolder = false;
    try {
        // create_directory answers false for a folder that exists. ownsFolder then stays false,
        // and the handler below leaves that folder to the world it belongs to.
        ownsFolder = std::filesystem::create_directory(PathHelper::WorldFolder(identity.worldId));
        if (!ownsFolder)
            throw SaveError("its id is taken");
        WorldExtractor(identity.worldId, PathHelper::GetRndBasedOnSeed(identity.seed)).Extract(loadingScreen);
        WorldData world = Stamped(identity, tutorial, difficulty);
        WorldSerializer::Serialize(world);
        return world;
    } catch (const std::runtime_error& error) {
        Log::Error("Cannot create the world \"{}\": {}", identity.name, error.what());
        // Extract may have stopped before reporting the steps it announced.
        loadingScreen.Complete(LoadingScreenType::ExtractWorld);
        if (ownsFolder)
            DeleteWorld(identity.worldId);
        return std::nullopt;
    }
}

} // namespace Quorvale::WorldHelper
