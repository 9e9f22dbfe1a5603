/*
 * Checks how a new world comes about, from the choice of its template to the folder on disk.
 * CreateRandomWorld draws an identity of name, id and seed, PathHelper turns the seed into a
 * template number, and CreateWorld copies that template and stamps the identity on it. Some tests
 * use the packaged templates, while others call Package to put a tiny set with a chosen file list
 * in their place.
 */
#include "core/RandomManager.h"
#include "engine/files/Files.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldHelper.h"
#include "persistence/WorldSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "ui/ILoadingScreen.h"

#include <gmock/gmock.h>

#include <set>
#include <utility>

namespace Quorvale::Testing {
namespace {

namespace fs = std::filesystem;
namespace Files = Engine::Files;

class WorldCreation : public MenuTest {
protected:
    // Test mode pins the template to 666, so it has to be off for the choice to be seen.
    WorldCreation() { GetMain().SetTestMode(false); }

    // Each call draws a new identity and so moves the choice on; two calls in one test are two
    // turns.
    static int NextTemplate(bool tutorial = false)
    {
        return PathHelper::GetRndBasedOnSeed(WorldHelper::CreateRandomWorld(tutorial).seed);
    }

    static std::string NameFor(std::string_view wanted) { return WorldHelper::CreateRandomWorld(false, wanted).name; }

    // Swaps the packaged data for one template of two files and the given list.
    void Package(std::string_view fileNames)
    {
        Files::Write(data.Path() / "FileNames.txt", Engine::AsBytes(fileNames));
        Files::Write(data.Path() / "world_0/WorldData", WorldSerializer::Encode({}, 0, 0));
        Files::Write(data.Path() / "world_0/c.0", {});
        // The folder for saves stays where it was, and just the packaged data is redirected.
        Files::SetFolders(Files::PersistentFolder(), data.Path());
    }

    Engine::TemporaryFolder data;
};

TEST_F(WorldCreation, TakesTheTemplatesInTurnAndThenNeverTheSameTwice)
{
    EXPECT_EQ(NextTemplate(true), 0);
    for (const int expected : {1, 2, 3})
        EXPECT_EQ(NextTemplate(), expected);
    EXPECT_FALSE(GetMain().GetPrefsManager().AllWorldsCreated.Get());

    std::set<int> seen;
    // The last template of the ordered round was 3, so starting from it also checks the first free
    // draw against its forerunner.
    for (int i = 0, last = 3; i < 40; ++i) {
        const int next = NextTemplate();
        EXPECT_NE(std::exchange(last, next), next);
        seen.insert(next);
    }
    EXPECT_THAT(seen, testing::ElementsAre(0, 1, 2, 3));

    GetMain().SetTestMode(true);
    EXPECT_EQ(NextTemplate(), 666);
    GetMain().SetTestMode(false);
    Package("WorldData");
    // With one template left the ban on repeats cannot hold, and both draws must give 0.
    EXPECT_EQ(NextTemplate() + NextTemplate(), 0) << "a lone template serves again";
}

TEST_F(WorldCreation, TidiesTheName)
{
    // Each é is two bytes, so fifty of them fill 100 bytes: the limit counts characters. The name
    // passed in has 52 between its blanks and must lose the last two.
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "é";
    EXPECT_EQ(NameFor("  " + fifty + "éé "), fifty);
    EXPECT_THAT(NameFor(""), testing::AllOf(testing::Ne(""), testing::Ne("My world_0")));
    EXPECT_EQ(NameFor(" \t"), "My world_0");
    // Saving a world under the first default name makes the next blank name move on to number 1.
    WorldSerializer::Serialize({.worldId = 1, .worldName = "My world_0"});
    EXPECT_EQ(NameFor(" "), "My world_1");
}

TEST_F(WorldCreation, CopiesAndStampsTheTemplateAndNeverOverAnotherWorld)
{
    RandomManager::Seed(7);
    const WorldIdentity first = WorldHelper::CreateRandomWorld(true, "First");
    const WorldData made = WorldHelper::CreateWorld(first, true, Difficulty::Hard).value();
    EXPECT_EQ(made.time, 300);
    EXPECT_EQ(Files::List(PathHelper::WorldFolder(first.worldId)).size(), 132u);

    // The same seed makes the generator repeat its numbers, so the second identity would get the
    // first one's id if existing worlds were not consulted.
    RandomManager::Seed(7);
    EXPECT_NE(WorldHelper::CreateRandomWorld(true, "Second").worldId, first.worldId);
    EXPECT_FALSE(WorldHelper::CreateWorld({"Second", first.worldId, 0}, false, Difficulty::Easy));
    EXPECT_EQ(errors.Take().size(), 1u);

    const WorldData saved = WorldHelper::GetSavedWorlds().at(0);
    EXPECT_EQ(std::tuple(saved.worldName, saved.worldId, saved.randomSeed),
              std::tuple("First", first.worldId, first.seed));
    EXPECT_TRUE(saved.isNew && saved.isTutorial && saved.difficulty == Difficulty::Hard);
    EXPECT_EQ(saved.worldSpawnPosition, Vector2i(2120, 956));
}

TEST_F(WorldCreation, AFailedCopyLeavesNoWorldAndNoLoadingScreen)
{
    // In turn: a listed file that the package lacks, a name that leads through another folder, the
    // parent folder itself, and a list without WorldData.
    for (const char* list : {"WorldData\r\nc.0\r\nc.32\r\n", "WorldData\n../world_0/c.0", "..\nWorldData", "c.0"}) {
        Package(list);
        EXPECT_FALSE(WorldHelper::CreateWorld({"Lost", 9, 0}, false, Difficulty::Normal)) << list;
        EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("Cannot create the world")));
        EXPECT_TRUE(fs::is_empty(PathHelper::WorldDataSavePath()));
        EXPECT_TRUE(RunUntil([] { return !GetMain().GetLoadingScreen().IsShown(); }));
    }
    // Id 9 is the one the failed attempts used, so leftovers of theirs would stand in the way. The
    // blank line and the Windows line ends must do no harm.
    Package("WorldData\r\n\r\nc.0\r\n");
    EXPECT_TRUE(WorldHelper::CreateWorld({"Found", 9, 0}, false, Difficulty::Normal));
}

} // namespace
} // namespace Quorvale::Testing
