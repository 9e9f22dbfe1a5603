/*
 * Runs the serializers against real files to pin down where saves lie and what happens when a file
 * is missing, cut, unreadable or written by two threads at once. A read tries the file itself,
 * then the side file ending in .bak, and for a chunk then the template its seed picks; a damaged
 * file can be set aside under a name with .damaged. Tests plant bytes with Files::Write, call a
 * serializer or WorldHelper, then compare file names, contents and the messages in errors. Take()
 * empties that list, so a later check sees just the messages logged since.
 */
#include "engine/base/Time.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"
#include "persistence/SaveSamples.h"
#include "persistence/WorldHelper.h"
#include "persistence/WorldSerializer.h"
#include "persistence/players/PlayerSerializer.h"
#include "persistence/players/QuestSerializer.h"
#include "support/EngineTest.h"
#include "world/records/ChunkRecord.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quorvale::Testing {
namespace {

namespace fs = std::filesystem;
namespace Files = Engine::Files;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::SizeIs;

class SaveFiles : public EngineTest {
protected:
    static constexpr int World = 5;
    // Seed 6 selects template 1, the one the missing chunk is compared with.
    static constexpr int SeedOfTemplateOne = 6;

    // Names come in the order Files::List gives, and callers compare them with ElementsAre, so
    // that order has to be stable.
    static std::vector<std::string> NamesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const fs::path& entry : Files::List(folder))
            names.push_back(entry.filename().string());
        return names;
    }

    // The game stores at its own level what the bake squeezed harder: only the content has to match.
    static SaveBytes Inflated(const fs::path& file)
    {
        SaveBytes content;
        EXPECT_TRUE(Utils::DoubleBufferDeserializationCompressed(
            file, [&](SaveView read) { content.assign(read.begin(), read.end()); }));
        return content;
    }

    // Runs the stepped read to its end in a fresh record, so nothing of an earlier load can show
    // in the result. Loading may also change the disk: a missing chunk file is created from the
    // template.
    static ChunkRecord LoadChunk(int x = 32)
    {
        const auto chunk = std::make_shared<ChunkRecord>();
        ChunkSerializer::Deserialize(x, World, SeedOfTemplateOne, chunk).RunToEnd();
        return *chunk;
    }

    const fs::path worldFile = PathHelper::FilePath(World, "WorldData");
    const fs::path chunkFile = ChunkSerializer::ChunkPath(32, World);
    // Its one drop tells this chunk from the template's chunk 32, which has none.
    const SaveBytes editedChunk = Engine::Gzip::Compress(Hex(ChunkFile));
};

TEST_F(SaveFiles, LieWhereTheLayoutSays)
{
    PlayerData player = PlayerData::CreateNew("Ann");
    EXPECT_THAT(player.id, testing::MatchesRegex("[0-9a-f]{32}"));
    // The generated id is not known beforehand, so a fixed one is needed to name the paths.
    player.id = "abc";
    PlayerSerializer::Serialize(player);
    PlayerSerializer::SerializeWorldMap("abc", World, {});
    QuestSerializer::Serialize({});
    // The second round writes over existing files, and the listings then show that no side file is
    // left behind.
    for (int i = 0; i < 2; ++i) {
        WorldSerializer::Serialize({.worldId = World});
        ChunkSerializer::Serialize(std::make_shared<ChunkRecord>(ChunkRecord{.x = 64}), World).RunToEnd();
    }

    const fs::path root = Files::PersistentFolder() / "save/bramblecot";
    EXPECT_THAT(NamesIn(root / "WorldData/$5"), ElementsAre("WorldData", "c.64"));
    EXPECT_THAT(NamesIn(root / "PlayerData/$abc"), ElementsAre("playerData"));
    // An empty map or quest list is still written: the version byte 06, then zero counts, two of
    // 16 bits for the map and one of 32 bits for the quests.
    EXPECT_EQ(Files::Read(root / "MapData/abc;5"), Hex("06 0000 0000"));
    EXPECT_EQ(Files::Read(root / "QuestData/questsData"), Hex("06 00000000"));
}

TEST(Seeds, NameTheirTemplate)
{
    // The table fits a seed wrapped into 0 to 39 and then split into bands: 40 becomes 0, -35
    // becomes 5 and -1 becomes 39. C++'s own remainder would keep negative seeds negative, and
    // dropping the sign would turn -35 into 35, far outside the first band.
    for (auto [seed, number] : {std::pair{0, 0},
                                {5, 0},
                                {40, 0},
                                {-35, 0},
                                {6, 1},
                                {11, 1},
                                {12, 2},
                                {19, 2},
                                {20, 3},
                                {29, 3},
                                {30, 666},
                                {-1, 666}})
        EXPECT_EQ(PathHelper::GetRndBasedOnSeed(seed), number) << seed;
}

TEST_F(SaveFiles, AFailedWriteLeavesTheOldFileWhole)
{
    WorldSerializer::Serialize({.worldId = World, .worldName = "old"});
    // /dev/full can be opened but fails writes for lack of space. New content goes to the .bak
    // name first, so the failure strikes before the real file is touched.
    fs::create_symlink("/dev/full", worldFile.string() + ".bak");

    EXPECT_THROW(WorldSerializer::Serialize({.worldId = World, .worldName = "new"}), SaveError);
    EXPECT_EQ(WorldSerializer::Deserialize(World).worldName, "old");

    // The link must be gone by now, or this write would meet the full device as well.
    WorldSerializer::Serialize({.worldId = World, .worldName = "new"});
    EXPECT_EQ(WorldSerializer::Deserialize(World).worldName, "new");
}

TEST_F(SaveFiles, TheSideFileServesOnlyWhenTheFileCannot)
{
    Files::Write(worldFile.string() + ".bak", {});
    EXPECT_TRUE(WorldHelper::GetSavedWorlds().empty());
    EXPECT_TRUE(errors.Take().empty()) << "a first write that had only begun is no damage";

    const SaveBytes side = WorldSerializer::Encode({.worldName = "side"}, 0, 0);
    // With no main file, a complete side file is enough for the world to be listed.
    Files::Write(worldFile.string() + ".bak", side);
    EXPECT_THAT(WorldHelper::GetSavedWorlds(), ElementsAre(Field(&WorldData::worldName, "side")));

    WorldSerializer::Serialize({.worldId = World, .worldName = "file"});
    // With both files whole the main one wins, and reading it leaves the side file in place, which
    // the next step depends on.
    Files::Write(worldFile.string() + ".bak", side);
    EXPECT_EQ(WorldSerializer::Deserialize(World).worldName, "file");

    // Once the main file is cut to 30 bytes, the side file takes over its name and the cut one
    // stays as WorldData.damaged.
    fs::resize_file(worldFile, 30);
    EXPECT_EQ(WorldSerializer::Deserialize(World).worldName, "side");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("cut short")));
    EXPECT_THAT(NamesIn(worldFile.parent_path()), ElementsAre("WorldData", "WorldData.damaged"));
}

TEST_F(SaveFiles, TwoThreadsMayWriteAndReadOneFile)
{
    const auto save = [](std::string name) {
        for (int i = 0; i < 20; ++i) {
            WorldSerializer::Serialize({.worldId = World, .worldName = name}, 0);
            // Either thread may read the other's name, but a mixture of two writes would show as a
            // length other than 1 or 9000, or fail to decode.
            EXPECT_THAT(WorldSerializer::Deserialize(World).worldName.size(), testing::AnyOf(1, 9000));
        }
    };
    const std::jthread other(save, "a");
    save(std::string(9000, 'b'));
}

TEST_F(SaveFiles, AMissingChunkComesFromTheSeedsTemplate)
{
    EXPECT_TRUE(LoadChunk().fillChests);
    EXPECT_EQ(Inflated(chunkFile), Inflated(PathHelper::TemplateFilePath(1, "c.32")));

    // There is no template for 33, and the failed load must not leave a file behind.
    EXPECT_THROW(LoadChunk(33), SaveError);
    EXPECT_THAT(NamesIn(chunkFile.parent_path()), ElementsAre("c.32"));
}

// Where there are no threads, a chunk is read between frames, so it comes in short steps: a member of its stream
// inflated, or a few chunklets decoded, a step. So it does from the template and from the game's own file.
TEST_F(SaveFiles, AChunkIsReadAFewChunkletsAStep)
{
    // This load also creates chunkFile from the template, which is why the first round below
    // removes it.
    const ChunkRecord fromTemplate = LoadChunk();
    const auto fromFile = std::make_shared<ChunkRecord>(fromTemplate);
    // One changed tile tells the game's own file from the template: reading the template in the
    // second round would leave a chunklet unmatched.
    fromFile->tiles[7].tileId = ItemId::Torch;

    for (const bool ownFile : {false, true}) {
        const ChunkRecord& expected = ownFile ? *fromFile : fromTemplate;
        if (ownFile)
            ChunkSerializer::Serialize(fromFile, World).RunToEnd();
        else
            fs::remove(chunkFile);
        // Every cell other than it will be, so that each step shows what it has decoded.
        const auto into = std::make_shared<ChunkRecord>(expected);
        for (TileData& tile : into->tiles)
            tile.tileId = static_cast<ItemId>(static_cast<int>(tile.tileId) + 1);
        // Counts the chunklets that match the expected ones in full. With every tile id shifted by
        // one beforehand, the count starts at zero.
        const auto decoded = [&] {
            return std::ranges::count_if(std::views::iota(0, ChunkRecord::ChunkletCount), [&](int chunklet) {
                const auto cells = [chunklet](const ChunkRecord& chunk) {
                    return std::span(chunk.tiles)
                        .subspan(chunklet * ChunkRecord::ChunkletCells, ChunkRecord::ChunkletCells);
                };
                return std::ranges::equal(cells(*into), cells(expected));
            });
        };
        Steps read = ChunkSerializer::Deserialize(32, World, SeedOfTemplateOne, into);
        long done = 0;
        long most = 0;
        for (bool more = true; more;) {
            // Next tells whether there is more to do, yet the step that returns false may have
            // decoded something too, so the count is taken after it as well.
            more = read.Next();
            most = std::max(most, decoded() - done);
            done = decoded();
        }
        EXPECT_EQ(done, ChunkRecord::ChunkletCount);
        EXPECT_LE(most, 8);
    }
}

TEST_F(SaveFiles, ADamagedChunkIsKeptBesideItsReplacement)
{
    // A gzip member ends with an 8-byte trailer, so losing 9 bytes takes the trailer and the last
    // byte of compressed data.
    const SaveBytes cutStream(editedChunk.begin(), editedChunk.end() - 9);
    Files::Write(chunkFile, cutStream);
    LoadChunk();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Decompress error. Path"), HasSubstr("c.32.damaged")));

    // Content that ends early must not be completed by what the buffer held before.
    const SaveBytes content = Hex(ChunkFile);
    Files::Write(chunkFile, editedChunk);
    EXPECT_THAT(LoadChunk().drops, SizeIs(1));
    // This stream is sound but its content is 40 bytes short, so no decompress error is logged,
    // just the setting aside. The second damaged file gets a 2 in its name, as the first must not
    // be overwritten.
    Files::Write(chunkFile, Engine::Gzip::Compress(SaveView(content).first(content.size() - 40)));
    EXPECT_THAT(LoadChunk().drops, SizeIs(0));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("c.32.damaged2")));
    EXPECT_EQ(Files::Read(chunkFile.string() + ".damaged"), cutStream);
}

TEST_F(SaveFiles, AChunksSideFileComesBeforeTheTemplate)
{
    // An empty chunk file counts as damaged, unlike the empty side file of a world's first write.
    Files::Write(chunkFile, {});
    Files::Write(chunkFile.string() + ".bak", editedChunk);
    EXPECT_THAT(LoadChunk().drops, SizeIs(1));
    EXPECT_THAT(errors.Take(), Contains(HasSubstr("Decompress error")));
}

TEST_F(SaveFiles, AChunkThatCannotBeReadIsNotReplaced)
{
    // A directory under the chunk's name exists but cannot be read as a file. That does not prove
    // damage, so the load throws instead of putting the template in its place.
    fs::create_directory(chunkFile);
    EXPECT_THROW(LoadChunk(), SaveError);
    EXPECT_THAT(NamesIn(chunkFile.parent_path()), ElementsAre("c.32"));
}

TEST_F(SaveFiles, DamagedMapsAndQuestsAreSetAsideAndPlayGoesOn)
{
    const fs::path questFile = PathHelper::QuestsSavePath() / "questsData";
    Files::Write(questFile.string() + ".bak", Hex(QuestFile));
    EXPECT_THAT(QuestSerializer::Deserialize(), SizeIs(2));

    // Claims 2147483647 quests and then ends.
    Files::Write(questFile, Hex("06 7FFFFFFF"));
    Files::Write(PathHelper::WorldMapPath("p", World), Hex("06 00"));
    // None, not the two from before: the side file is no longer there to fall back on.
    EXPECT_THAT(QuestSerializer::Deserialize(), SizeIs(0));
    EXPECT_FALSE(PlayerSerializer::DeserializeMap("p", World));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("questsData.damaged"), HasSubstr("p;5.damaged")));
}

TEST_F(SaveFiles, ASaveFromPlayStoresTheLiveStatsAndTheTime)
{
    // The saved stamp is compared with a later LocalTicks, which works only while the clock stands
    // still between the two.
    Engine::Time::SetWallClock(Engine::Time::UnixEpochTicks);
    const PlayerData player = PlayerData::CreateNew("Ann");
    PlayerSerializer::Serialize(player, PlayerSerializer::LiveStats{50, 140, 5, 40});

    PlayerData read;
    ASSERT_TRUE(PlayerSerializer::Deserialize(player.id, read));
    EXPECT_EQ(std::tuple(read.health, read.maxHealth, read.mana, read.maxMana), std::tuple(50, 140, 5, 40));
    EXPECT_EQ(read.lastTimePlayed, Engine::Time::LocalTicks());
    EXPECT_FALSE(PlayerSerializer::Deserialize("nobody", read));
}

TEST_F(SaveFiles, ListsSkipWhatIsBrokenAndGoByTheFolder)
{
    const fs::path worlds = PathHelper::WorldDataSavePath();
    // Of these, $8 alone is valid: $008 would be a second spelling of 8, $99999999999 does not fit
    // a 32-bit int, and the others lack the $ or the number. WorldFile holds the id 17, so getting
    // 8 shows that the folder decides.
    for (const char* folder : {"$8", "$008", "stray", "$x", "$99999999999"})
        Files::Write(worlds / folder / "WorldData", Hex(WorldFile));
    // Two bytes are too few for a world, which is reported, but the file keeps its name: listing
    // sets nothing aside. The folder below, with a chunk and no WorldData, is passed over without
    // a message.
    Files::Write(worlds / "$1/WorldData", Hex("06 00"));
    Files::Write(worlds / "$2/c.0", editedChunk);
    EXPECT_THAT(WorldHelper::GetSavedWorlds(), ElementsAre(Field(&WorldData::worldId, 8)));
    EXPECT_THAT(errors.Take(), ElementsAre("World is corrupted"));
    EXPECT_THAT(NamesIn(worlds / "$1"), ElementsAre("WorldData"));

    const fs::path players = PathHelper::PlayerDataSavePath();
    // An id may neither be empty nor contain the semicolon that separates player from world in map
    // names.
    for (const char* folder : {"$copy", "$", "$a;b", "stray"})
        Files::Write(players / folder / "playerData", Hex(PlayerFile));
    Files::Write(players / "$broken/playerData", Hex("06"));
    EXPECT_THAT(WorldHelper::GetSavedPlayers(), ElementsAre(Field(&PlayerData::id, "copy")));
    EXPECT_THAT(errors.Take(), SizeIs(1));
}

TEST(SaveLists, PutTheOnePlayedLastFirstAndKeepTheOrderOfTies)
{
    // Worlds 1 and 3 tie at 5 and must keep the order they came in, so the sort has to be stable.
    const auto worlds = WorldHelper::NewestFirst(std::vector<WorldData>{
        {.worldId = 1, .lastTimePlayed = 5}, {.worldId = 2, .lastTimePlayed = 9}, {.worldId = 3, .lastTimePlayed = 5}});
    EXPECT_THAT(worlds, ElementsAre(Field(&WorldData::worldId, 2), Field(&WorldData::worldId, 1),
                                    Field(&WorldData::worldId, 3)));
}

TEST_F(SaveFiles, DeletingTakesItsOwnMapsAndNothingElse)
{
    const fs::path maps = PathHelper::WorldMapSavePath();
    // Map names are player;world, at times with .bak added. Deleting world 5 has to take ann;5 and
    // bob;5.bak, while bob;x and notes belong to no numbered world and stay.
    for (const char* name : {"ann;0", "ann;5", "ann;7.bak", "bob;0", "bob;5.bak", "bob;x", "notes"})
        Files::Write(maps / name, {});
    // Deleting the player must remove this link without following it, or the other maps would go
    // as well.
    fs::create_directory_symlink(maps, PathHelper::PlayerDataPath("ann") / "link");

    WorldHelper::DeleteWorld(World);
    EXPECT_THAT(NamesIn(maps), ElementsAre("ann;0", "ann;7.bak", "bob;0", "bob;x", "notes"));
    // An id that leads out of the player folder is refused with one message, and the maps listed
    // below are untouched by it.
    WorldHelper::DeletePlayer("ann/../..");
    EXPECT_THAT(errors.Take(), SizeIs(1));
    WorldHelper::DeletePlayer("ann");
    EXPECT_THAT(NamesIn(maps), ElementsAre("bob;0", "bob;x", "notes"));
    EXPECT_TRUE(fs::is_empty(PathHelper::WorldDataSavePath()) && fs::is_empty(PathHelper::PlayerDataSavePath()));

    // Their folders, and even the whole save folder taken from outside, come back with the next save.
    WorldSerializer::Serialize({.worldId = World, .worldName = "again"});
    fs::remove_all(PathHelper::SavePath());
    PlayerData ann = PlayerData::CreateNew("Ann");
    ann.id = "ann";
    PlayerSerializer::Serialize(ann);
    PlayerSerializer::SerializeWorldMap("ann", World, {});
    WorldSerializer::Serialize({.worldId = World, .worldName = "again"});
    EXPECT_EQ(WorldSerializer::Deserialize(World).worldName, "again");
    EXPECT_THAT(NamesIn(PathHelper::PlayerFolder("ann")), ElementsAre("playerData"));
    EXPECT_THAT(NamesIn(maps), ElementsAre("ann;5"));
}

} // namespace
} // namespace Quorvale::Testing
