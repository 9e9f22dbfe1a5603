/*
 * Pins the byte layout of the chunk, world, player, map and quest formats. Hex samples written by
 * hand are decoded, compared by field and encoded again, and the bytes have to match the sample,
 * so reader and writer cannot drift together unnoticed. Older versions are built by joining parts
 * of the samples as text. The damage tests run over Format values, which pair a sample with its
 * decoder, and accept no failure other than DamagedSaveError.
 */
#include "persistence/ChunkSerializer.h"
#include "persistence/RecordSerializers.h"
#include "persistence/SaveError.h"
#include "persistence/SaveSamples.h"
#include "persistence/TileSerializer.h"
#include "persistence/WorldSerializer.h"
#include "persistence/players/PlayerSerializer.h"
#include "persistence/players/QuestSerializer.h"
#include "world/WorldData.h"
#include "world/records/ChunkRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Quorvale::Testing {
namespace {

using testing::ElementsAre;

// The one cell of the hand-written chunk file, its fields each set to a value of its own.
const TileData WrittenCell{.tileId = ItemId::Wood,
                           .wallId = ItemId::StoneWall,
                           .tileDecorId = 3,
                           .wallDecorId = 4,
                           .brickStyle = BrickStyle::SlopeBottomLeft,
                           .liquidType = LiquidType::Lava,
                           .faceDirection = MoveDirection::Right,
                           .isGeneratedByPlayer = 6,
                           .depth = 64};

// Starts from a fresh record; the test of a reused record calls Decode directly instead.
ChunkRecord DecodeChunk(SaveView content)
{
    ChunkRecord chunk;
    ChunkSerializer::Decode(content, chunk);
    return chunk;
}

SaveBytes EncodeChunk(const ChunkRecord& chunk)
{
    // These stale bytes must be gone afterwards: Encode has to replace what the buffer holds, not
    // append to it.
    SaveBytes content{1, 2, 3};
    ChunkSerializer::Encode(chunk, content);
    return content;
}

// Changes the first match only. If the pattern is not in the text, find gives npos and replace
// throws, so a sample edited without its tests fails loudly instead of being tested unchanged.
std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    return text.replace(text.find(from), from.size(), to);
}

TEST(SaveEncoding, LiquidDepthSurvivesItsByte)
{
    using namespace TileDataSerializer;
    for (std::uint8_t depth = 0; depth <= 128; ++depth)
        EXPECT_EQ(ConvertDepthFromSave(ConvertDepthToSave(depth)), depth);
    // The values fit scaling by 255/128 with rounding to the nearest: 63 gives 125.5 and is saved
    // as 126, and 200 is held at 255. Going back, 3 gives 1.51 and is read as 2. Neighbouring
    // depths lie about two saved steps apart, so rounding cannot merge them.
    for (auto [depth, saved] : {std::pair{1, 2}, {63, 126}, {64, 128}, {65, 129}, {127, 253}, {128, 255}, {200, 255}})
        EXPECT_EQ(ConvertDepthToSave(depth), saved) << depth;
    for (auto [saved, depth] : {std::pair{1, 1}, {2, 1}, {3, 2}, {127, 64}, {254, 127}})
        EXPECT_EQ(ConvertDepthFromSave(saved), depth) << saved;
}

TEST(SaveEncoding, MalformedTextIsMendedNotRefused)
{
    // The length counts bytes, not characters. FF cannot occur in UTF-8, so it becomes one
    // replacement character and the letters around it survive.
    const SaveBytes bytes = Hex("00000003 61 FF 62");
    EXPECT_EQ(ByteReader(bytes).String(), "a\uFFFDb");
}

TEST(ChunkFormat, MatchesTheHandWrittenFile)
{
    const ChunkRecord chunk = DecodeChunk(Hex(ChunkFile));

    // 300 is 0x012C and the 258 below is 0x0102: with two different bytes each, a wrong byte order
    // would show.
    EXPECT_EQ(std::tuple(chunk.x, chunk.tick, chunk.fillChests), std::tuple(32, 300, true));
    EXPECT_EQ(chunk.tiles[1025], WrittenCell);
    EXPECT_EQ(chunk.light[1025], (LightData{.skyLight = 127, .blockLight = 10}));
    EXPECT_THAT(chunk.biomeTiles[1], ElementsAre(BiomeTileCount{ItemId::Sand, 258}));
    EXPECT_EQ(chunk.chests.at(0).worldPos, Vector2i(34, 5));
    EXPECT_THAT(chunk.chests.at(0).items,
                ElementsAre(ItemRecord{ItemId::Wood, 3, 0}, ItemRecord{ItemId::Torch, 1, 35}));
    EXPECT_TRUE(chunk.doors.at(0).isOpen);
    EXPECT_TRUE(chunk.campfires.at(0).isBurning);
    EXPECT_EQ(chunk.drops.at(0).position, Vector2(33.5f, 1));
    EXPECT_EQ(chunk.drops.at(0).item, (ItemRecord{ItemId::Dirt, 2, 255}));
    const LivingCreatureData& pig = chunk.creatures.at(0);
    EXPECT_EQ(std::tuple(pig.entityId, pig.position, pig.health, pig.maxHealth),
              std::tuple(EntityId::Pig, Vector2(34, 2), 5, 10));

    EXPECT_EQ(EncodeChunk(chunk), Hex(ChunkFile));
}

// A cell of each kind at every place in a chunklet, its last among them, and in every chunklet, the last among them.
TEST(ChunkFormat, EveryCellComesBackAsItWasWhereverItLies)
{
    const TileData kinds[] = {
        WrittenCell,
        {.tileId = ItemId::CopperOre, .brickStyle = BrickStyle::HalfBrick, .liquidType = LiquidType::Water, .depth = 1},
        {.wallId = ItemId::Wood,
         .wallDecorId = 250,
         .faceDirection = MoveDirection::Down,
         .depth = TileData::FullDepth},
    };
    ChunkRecord chunk;
    for (int cell = 0; cell < ChunkRecord::CellCount; ++cell) {
        chunk.tiles[cell] = kinds[cell % std::size(kinds)];
        // The two lights follow different patterns, so swapping them would show: cell 12 has sky
        // light 12 and block light 2. Both stay within 0 to 127.
        chunk.light[cell] = {.skyLight = static_cast<std::uint8_t>(cell % 128),
                             .blockLight = static_cast<std::uint8_t>(cell / 5 % 128)};
    }

    const ChunkRecord decoded = DecodeChunk(EncodeChunk(chunk));
    for (int cell = 0; cell < ChunkRecord::CellCount; ++cell) {
        ASSERT_EQ(decoded.tiles[cell], chunk.tiles[cell]) << cell;
        ASSERT_EQ(decoded.light[cell], chunk.light[cell]) << cell;
    }
}

TEST(ChunkFormat, ReadsOtherVersionsAndIgnoresTheIndexByte)
{
    // The 04 file has no size field and the 07 one carries a size of zero, so the size is not held
    // against the content. The third changes bytes that must not matter. All of them encode to the
    // same current file.
    for (const std::string& file :
         {"04" + ChunkBody(), "07 00000000" + ChunkBody(), Replaced(ChunkFile, "00 00 01 01", "00 09 01 00")})
        EXPECT_EQ(EncodeChunk(DecodeChunk(Hex(file))), Hex(ChunkFile));
}

TEST(ChunkFormat, AnEmptyChunkIsTinyAndLeavesNothingOfTheRecordsLastUse)
{
    ChunkRecord air;
    // This light is set in a chunk of nothing but air and does not survive: the light decoded
    // below equals that of a new record.
    air.light[5] = {.skyLight = 127};
    const SaveBytes content = EncodeChunk(air);
    EXPECT_EQ(content.size(), 112u);

    // A record that already holds a cell, a chest and creatures, so whatever Decode fails to reset
    // would show up in the comparisons.
    ChunkRecord used = DecodeChunk(Hex(ChunkFile));
    ChunkSerializer::Decode(content, used);
    EXPECT_EQ(used.light, ChunkRecord().light);
    EXPECT_TRUE(used.biomeTiles[1].empty());
    EXPECT_EQ(EncodeChunk(used), content);
}

TEST(ChunkFormat, TheSizeFieldAlsoCountsTheDropsThatHaveNoItem)
{
    const auto sizeField = [](const SaveBytes& content) {
        ByteReader reader(content);
        // Skips the version byte. The size takes bytes 1 to 4, which is why the contents are
        // compared from byte 5 on.
        reader.Skip(1);
        return reader.Int32();
    };
    ChunkRecord chunk = DecodeChunk(Hex(ChunkFile));
    // Two such drops raise the size by twice DropSerializer::Size while the bytes after it stay
    // the same. Nothing else in the file records them, so decoding gives 0.
    chunk.itemlessDrops = 2;
    const SaveBytes content = EncodeChunk(chunk);

    const SaveBytes file = Hex(ChunkFile);
    EXPECT_EQ(sizeField(content), sizeField(file) + 2 * DropSerializer::Size);
    EXPECT_TRUE(std::equal(content.begin() + 5, content.end(), file.begin() + 5, file.end()));
    EXPECT_EQ(DecodeChunk(content).itemlessDrops, 0);
}

TEST(ChunkFormat, ADoorIsOpenForAnyValueButACampfireBurnsOnlyForOne)
{
    // Both readers get the same bytes and differ over the last one: 2 means open to the door but
    // not burning to the campfire.
    const SaveBytes bytes = Hex("06 00CB 00000001 00000002 02");
    ByteReader door(bytes);
    ByteReader campfire(bytes);
    EXPECT_TRUE(DoorSerializer::Deserialize(door).isOpen);
    EXPECT_FALSE(CampfireSerializer::Deserialize(campfire).isBurning);
}

TEST(WorldFormat, MatchesTheHandWrittenFile)
{
    const WorldData world = WorldSerializer::Decode(Hex(WorldFile));

    EXPECT_EQ(std::tuple(world.isNew, world.worldId, world.worldName, world.isTutorial),
              std::tuple(true, 17, "abé", false));
    // The seed needs more than 32 bits, so reading it as an int would lose its upper part.
    EXPECT_EQ(std::tuple(world.randomSeed, world.time), std::tuple(0x100000005, 300));
    // Ten different coordinates, one of them negative, so a swapped pair or a lost sign would
    // show.
    EXPECT_THAT((std::vector{world.worldSpawnPosition, world.wyvernSpawnPosition, world.wyvernTriggerPosition,
                             world.darkSpiritSpawnPosition, world.darkSpiritTriggerPosition}),
                ElementsAre(Vector2i(1, 2), Vector2i(3, 4), Vector2i(5, 6), Vector2i(7, 8), Vector2i(9, -2)));
    EXPECT_EQ(world.spawnPositions.at("p"), (SpawnPositionInfo{{10, 11}, {12, 13}}));
    EXPECT_EQ(world.killedEntities.at(EntityId::SlimeForest), 3);
    EXPECT_THAT(world.updatedLiquids, ElementsAre(Vector2i(32, 33)));
    EXPECT_EQ(std::tuple(world.startWeatherEvent, world.wyvernKilled, world.difficulty),
              std::tuple(100, false, Difficulty::Hard));
    EXPECT_THAT(world.bossesInWorld, ElementsAre(EntityId::MegaSlime));

    EXPECT_EQ(WorldSerializer::Encode(world, 300, 7), Hex(WorldFile));
}

TEST(WorldFormat, ReadsEveryOlderVersion)
{
    // Versions 1 and 2 carry the visits between head and tables, and their last played time of 9
    // comes from there. From version 3 on the visits are gone and a field of its own gives 7.
    const std::string early = WorldHead + WorldVisits + WorldTables;
    const std::string later = WorldHead + WorldTables + WorldWeather + WorldLastPlayed;
    // Each row adds to the one before it: version 1 has no weather and so a stop time of 0,
    // version 2 brings the weather, version 4 the boss kills, and version 5 a four-byte size after
    // the version byte.
    const struct {
        std::string file;
        std::tuple<int, int, int, bool> expected; // version, weather stop, last played, second boss killed
    } versions[] = {
        {"01" + early, {1, 0, 9, false}},
        {"02" + early + WorldWeather, {2, 200, 9, false}},
        {"03" + later, {3, 200, 7, false}},
        {"04" + later + WorldBossKills, {4, 200, 7, true}},
        {"05 00000000" + later + WorldBossKills, {5, 200, 7, true}},
    };
    for (const auto& [file, expected] : versions) {
        const WorldData world = WorldSerializer::Decode(Hex(file));
        EXPECT_EQ(std::tuple(world.version, world.stopWeatherEvent, world.lastTimePlayed, world.darkSpiritKilled),
                  expected);
        EXPECT_THAT(world.updatedLiquids, ElementsAre(Vector2i(32, 33)));
        // None of these versions stores a difficulty, so it has to stay at None.
        EXPECT_EQ(world.difficulty, Difficulty::None);
    }
}

TEST(PlayerFormat, MatchesTheHandWrittenFile)
{
    PlayerData player = PlayerSerializer::Decode(Hex(PlayerFile));

    EXPECT_EQ(std::tuple(player.isNew, player.id, player.name, player.lastTimePlayed),
              std::tuple(true, "p", "Ann", 42));
    EXPECT_EQ(std::tuple(player.health, player.maxHealth, player.mana, player.maxMana), std::tuple(1, 120, 2, 20));
    EXPECT_EQ(std::tuple(player.oxygen, player.selectedId), std::tuple(9, 2));
    EXPECT_THAT(player.inventoryItems,
                ElementsAre(ItemRecord{ItemId::Wood, 99, 0}, ItemRecord{ItemId::Torch, 1000, 35}));
    EXPECT_THAT(player.armorIds, ElementsAre(ItemId::CopperHelmet, ItemId::Void, ItemId::Void));
    EXPECT_EQ(player.accessoryIds[1], ItemId::MoveSpeedBootsCommon);
    EXPECT_EQ(player.killedEntities.at(EntityId::ZombieForest), 4);
    EXPECT_THAT(player.effects, ElementsAre(EffectRecord{ItemId::ObsidianSkinPotion, 600}));

    // An expired effect counts in the size field but is not written.
    player.effects.push_back({ItemId::OnFire, 0});
    // The sample's size field already counts this extra effect, so without the push above the size
    // would come out smaller than the sample's.
    EXPECT_EQ(PlayerSerializer::Encode(player, 36), Hex(PlayerFile));
}

TEST(PlayerFormat, OlderVersionsLeaveTheManaAlone)
{
    for (const std::string& file : {"04" + PlayerBody, "05 00000000" + PlayerBody}) {
        // What the file does not hold comes from the record passed in: mana 7 and 8 stay, while
        // the name is read from the file.
        const PlayerData player = PlayerSerializer::Decode(Hex(file), PlayerData(EntityId::Player, 0, 0, 7, 8));
        EXPECT_EQ(std::tuple(player.name, player.mana, player.maxMana), std::tuple("Ann", 7, 8));
    }
}

TEST(SaveEncoding, NamesMayOutgrowTheSizeField)
{
    // The size field is no limit for reading or writing: names of 5000 bytes come back whole in
    // both formats.
    const std::string name(5000, 'n');
    EXPECT_EQ(WorldSerializer::Decode(WorldSerializer::Encode({.worldName = name}, 0, 0)).worldName, name);
    EXPECT_EQ(PlayerSerializer::Decode(PlayerSerializer::Encode(PlayerData::CreateNew(name), 0)).name, name);
}

TEST(MapFormat, MatchesTheHandWrittenFileAndDropsHiddenMarkers)
{
    ExploredMapRecord map = PlayerSerializer::DecodeMap(Hex(MapFile));
    EXPECT_THAT(map.chunklets,
                ElementsAre(MapData{.position = {32, 928}, .needToDraw = true}, MapData{.position = {32, 960}}));
    EXPECT_THAT(map.markers, ElementsAre(MapData{MiniMapPointType::PlayerTomb, {5, 6}, true}));

    // The last value marks the marker as hidden, so it is not written and the bytes equal the file
    // without it.
    map.markers.push_back({MiniMapPointType::Guide, {1, 1}, false});
    EXPECT_EQ(PlayerSerializer::EncodeMap(map), Hex(MapFile));
}

TEST(QuestFormat, MatchesTheHandWrittenFileAndDropsOtherKinds)
{
    std::vector<QuestRecord> quests = QuestSerializer::Decode(Hex(QuestFile));
    const QuestRecord hunt{
        7, QuestType::Kill, {{ItemId::GoldenCoin, 50, 255}}, {EntityId::SlimeForest, 10}, {EntityId::SlimeForest, 3}};
    ASSERT_THAT(quests, ElementsAre(hunt, QuestRecord{.id = 8}));

    // The slot is stored in one byte, so -1 and the 255 that was decoded write the same FF.
    quests[0].reward[0].backpackId = -1;
    EXPECT_EQ(QuestSerializer::Encode(quests), Hex(QuestFile));
    // Three quests are announced, and the middle one, with id 9, is of another kind. It is
    // dropped, but its bytes still have to be consumed, or the quest after it would be read from
    // the wrong place.
    EXPECT_THAT(QuestSerializer::Decode(Hex("06 00000003" + KillQuest + "00000009 01 00000000" + KillQuest)),
                ElementsAre(hunt, hunt));
}

// The first write takes the smallest pooled buffer that holds its estimate and gives it back; the second takes it
// again.
TEST(SaveBuffers, EachWriterTakesItsBufferFromThePool)
{
    // Each entry decodes its sample and encodes it again, so both calls ask for a buffer of the
    // same size.
    const std::pair<std::string_view, std::function<SaveBytes()>> writers[] = {
        {"world", [] { return WorldSerializer::Encode(WorldSerializer::Decode(Hex(WorldFile)), 300, 7); }},
        {"player", [] { return PlayerSerializer::Encode(PlayerSerializer::Decode(Hex(PlayerFile)), 36); }},
        {"map", [] { return PlayerSerializer::EncodeMap(PlayerSerializer::DecodeMap(Hex(MapFile))); }},
        {"quests", [] { return QuestSerializer::Encode(QuestSerializer::Decode(Hex(QuestFile))); }},
    };
    for (const auto& [name, encode] : writers) {
        SaveBytes first = encode();
        // Noted before the buffer is handed back, since first gives up its memory there.
        const std::uint8_t* memory = first.data();
        ReturnSaveBuffer(std::move(first));
        SaveBytes second = encode();
        EXPECT_EQ(second.data(), memory) << name;
        // Given back so that the pool is left as the next writer expects it.
        ReturnSaveBuffer(std::move(second));
    }
}

// A sample with the decoder that reads it. The sample stays hex text, which lets a test replace a
// field in it before turning it into bytes.
struct Format {
    std::string file;
    std::function<void(SaveView)> decode;
};

const Format Chunk{ChunkFile, [](SaveView content) {
                       // One record serves all calls, so a decode may start from what a refused
                       // one left half filled, and no new chunk has to be built for each of the
                       // many damaged copies.
                       static ChunkRecord chunk;
                       ChunkSerializer::Decode(content, chunk);
                   }};
const Format World{WorldFile, WorldSerializer::Decode};
// Decode is also called with a second argument, which std::function could not fill in by itself,
// hence the lambda.
const Format Player{PlayerFile, [](SaveView content) { PlayerSerializer::Decode(content); }};
const Format Map{MapFile, PlayerSerializer::DecodeMap};
const Format Quests{QuestFile, QuestSerializer::Decode};

TEST(DamagedContent, EveryCutIsRefused)
{
    for (const Format& format : {Chunk, World, Player, Map, Quests}) {
        const SaveBytes whole = Hex(format.file);
        // Runs from no bytes at all to one byte short of the whole, so no format may treat its
        // last field as optional.
        for (auto end = whole.begin(); end != whole.end(); ++end)
            ASSERT_THROW(format.decode(SaveBytes(whole.begin(), end)), DamagedSaveError) << end - whole.begin();
    }
}

// Any other exception, a failed allocation among them, fails the test.
TEST(DamagedContent, AWildNumberAnywhereIsReadOrRefused)
{
    for (const Format& format : {Chunk, World, Player, Map, Quests}) {
        const SaveBytes whole = Hex(format.file);
        // The largest int, the smallest, and -1, or as unsigned numbers three huge counts.
        for (const SaveBytes& wild : {Hex("7FFFFFFF"), Hex("80000000"), Hex("FFFFFFFF")}) {
            // The pattern moves one byte at a time, so it also straddles neighbouring fields. Of a
            // longer sample just the last 300 bytes are covered: at 1000 bytes the first position
            // is 700.
            for (std::size_t at = whole.size() > 300 ? whole.size() - 300 : 0; at + wild.size() <= whole.size(); ++at) {
                SaveBytes content = whole;
                std::ranges::copy(wild, content.begin() + static_cast<std::ptrdiff_t>(at));
                try {
                    format.decode(content);
                } catch (const DamagedSaveError&) {
                    continue; // a refusal is a right answer too
                }
            }
        }
    }
}

TEST(DamagedContent, ImpossibleValuesAreRefused)
{
    // A spawn entry: a name of one byte, p, then the coordinates 10 to 13.
    const std::string spawn = "00000001 70 0000000A 0000000B 0000000C 0000000D";
    // In the two world cases the count is raised to match a repeated key, so the duplicate itself
    // is what must be refused, not a lack of data. The player case likewise adds an entry along
    // with its count of 4.
    const struct {
        const Format& format;
        std::string from;
        std::string to;
    } cases[] = {
        {Chunk, "80 02 01 05", "80 03 01 05"}, // liquid
        {Chunk, "80 02 01 05", "80 02 01 06"}, // shape
        {World, "00000001 " + spawn, "00000002" + spawn + spawn},
        {World, "00000001 000B 00000003", "00000002 000B 00000003 000B 00000001"},
        {Player, "00000003 0BE0", "00000004 1388 0BE0"},
        {Map, "0001 02", "0001 0B"},
    };
    // Replaced is applied to the text before Hex, so a pattern has to match the sample's spacing
    // exactly.
    for (const auto& [format, from, to] : cases)
        EXPECT_THROW(format.decode(Hex(Replaced(format.file, from, to))), DamagedSaveError) << to;
}

} // namespace
} // namespace Quorvale::Testing
