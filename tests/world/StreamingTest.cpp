/*
 * Checks what becomes of the world when chunks, players and files come and go. Several tests leave
 * traces on both sides of a chunk border, force the chunks out and back by some route, and expect
 * the traces to have survived. Others read the save files past the loaded world, or put a
 * directory where a file has to be written. The last runs streaming, liquids, light and saving at
 * once.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/Helper.h"
#include "core/threads/ThreadProcessor.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/files/Files.h"
#include "items/drops/DropManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldSerializer.h"
#include "player/Player.h"
#include "world/IWorldGenerator.h"
#include "world/WorldData.h"
#include "world/WorldTest.h"
#include "world/records/ChunkRecord.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Streaming : public WorldTest {
protected:
    // A key is the chunk's left column, not an index: 2110 / 32 is 65, and 65 x 32 is 2080.
    // Columns 0 and 1 of a scene fall in this chunk, the rest in the next.
    static constexpr Vector1i Home{2080}; // the chunk of Origin
    static constexpr TileData Marker{.tileId = ItemId::GoldBrick};

    static TileEntityManager& TileEntities() { return GetMain().GetTileEntityManager(); }
    static std::filesystem::path FileOf(Vector1i key)
    {
        return ChunkSerializer::ChunkPath(key.x, GetWorld().GetWorldData().worldId);
    }

    static std::vector<int> Loaded()
    {
        std::vector<int> keys;
        for (const IChunk* chunk : GetWorld().Chunks())
            keys.push_back(chunk->WorldPos().x);
        return keys;
    }

    static ItemId SavedTile(Vector2i cell)
    {
        // Reads the cell from the chunk's file, not from the loaded world, so it tells what has
        // been written. Column 2110 is 2110 % 32 = 30 within its chunk.
        const WorldData& world = GetWorld().GetWorldData();
        const auto record = std::make_shared<ChunkRecord>();
        ChunkSerializer::Deserialize(Helper::WorldToChunkPosition(cell).x, world.worldId, world.randomSeed, record)
            .RunToEnd();
        return record->tiles[IChunk::CellIndex(cell.x % 32, cell.y)].tileId;
    }

    // High in the sky, a chunk at a time.
    void FlyTo(int chunkX)
    {
        // Each hop lands in the middle of the neighbouring chunk: from 2080 eastwards that is 2080
        // + 16 + 32 = 2128. The target must be a left column; for 2100 the loop would swing
        // between 2080 and 2112 for ever.
        while (GetPlayer().CurrentPosChunk().x != chunkX) {
            const int x = GetPlayer().CurrentPosChunk().x;
            GetPlayer().SetTrPosition(Vector2i(x + 16 + (chunkX > x ? 32 : -32), 1150).ToVector2());
            RunFrames(3);
        }
    }

    bool SaveAndWait()
    {
        // The flag is shared because the callback may come after the wait has given up and this
        // function has returned. A true result means that the save has finished, not that every
        // file was written.
        const auto saved = std::make_shared<bool>(false);
        GetWorld().Save([saved] { *saved = true; });
        return RunUntil([&] { return *saved; }, 1);
    }

    // A chest of torches, a drop and a guide on a ledge, and water on its way down a shaft.
    void LeaveTraces()
    {
        // The shaft is one cell wide and thirty high, and lies in the left chunk; chest, drop and
        // seller stand in the right one. Six frames are too few for the water to land, so it is
        // caught in mid-fall.
        Picture scene(30, "#.#.........");
        scene.front() = "#~#.........";
        scene.push_back("############");
        Paint(scene);
        ASSERT_TRUE(Build(ItemId::Chest_forest_1, At(3, 1)));
        TileEntities()
            .GetChest(At(3, 1), ItemId::Chest_forest_1)
            ->AddItem(ItemSet::GetItemClone(ItemId::Torch, 1), 7, OriginOfItem::Chest, 35);
        GetMain().GetDropManager().Drop(ItemSet::GetItemClone(ItemId::Glass, 3), At(6, 1).ToVector2(), false, false);
        ASSERT_NE(GetMain().GetSpawnManager().SpawnEntity(EntityId::PotionSeller, At(8, 1), true), nullptr);
        _sellers = GetWorld().ContainsEntity(EntityId::PotionSeller);
        RunFrames(6);
        ASSERT_FALSE(GetWorld().GetTileData(At(1, 1)).ContainsLiquid());
    }

    void ExpectTraces()
    {
        const auto chest = std::dynamic_pointer_cast<Chest>(TileEntities().GetChestManager().GetEntity(At(3, 1)));
        ASSERT_TRUE(chest && chest->Items()[35]);
        EXPECT_EQ(chest->Items()[35]->StackCount(), 7);
        EXPECT_EQ(Dropped(ItemId::Glass), 3);
        EXPECT_EQ(GetWorld().ContainsEntity(EntityId::PotionSeller), _sellers);
        // Gives the water time to land: the fall has to go on after the interruption, and nearly a
        // full cell has to arrive.
        RunSeconds(5);
        EXPECT_EQ(Look(Picture(4, ".....")), (Picture{"#.#..", "#.#CC", "#~#CC", "#####"}));
        EXPECT_NEAR(GetWorld().GetTileData(At(1, 1)).depth, TileData::FullDepth, 8);
    }

private:
    int _sellers = 0;
};

TEST_F(Streaming, WalkingAcrossTheWorldKeepsFiveChunksAndLosesNothing)
{
    LeaveTraces();
    GetPlayer().SetTrPosition(At(16, 50).ToVector2());
    for (const int destination : {0, 4160, 2112}) {
        while (GetPlayer().CurrentPosChunk().x != destination) {
            const int next =
                GetPlayer().CurrentPosChunk().x + (destination > GetPlayer().CurrentPosChunk().x ? 32 : -32);
            FlyTo(next);
            // The window is two chunks to either side, pushed inwards at the ends of the world: at
            // 32 it is 0 to 128, not -32 to 96, and at 4160 it is 4032 to 4160.
            const int first = std::clamp(next - 64, 0, 4032);
            ASSERT_THAT(Loaded(), ElementsAre(first, first + 32, first + 64, first + 96, first + 128));
        }
    }
    dynamic_cast<Player&>(GetPlayer()).SetImmortality(true); // it is a long way down
    ExpectTraces();
}

TEST_F(Streaming, EverythingIsThereAfterARestart)
{
    LeaveTraces();
    RestartGame();
    EnterWorld();
    ExpectTraces();
}

TEST_F(Streaming, APlayerIsAnnouncedBeforeItIsMadeFromItsRecord)
{
    LeaveWorld();
    std::vector<bool> made;
    const Engine::Tracked listener;
    GetWorld().PlayerAdded.Subscribe(listener,
                                     [&](IPlayer& player) { made.push_back(player.GetBackpack() != nullptr); });
    EnterWorld();
    // One entry, false, demands two things: a single announcement, and a player that has no
    // backpack yet at that moment.
    EXPECT_THAT(made, ElementsAre(false));
    ASSERT_EQ(GetWorld().Players().size(), 1u);
    EXPECT_NE(GetWorld().Players()[0]->GetBackpack(), nullptr);
}

TEST_F(Streaming, AStepOverABorderAndBackReadsWhatWasJustSaved)
{
    LeaveTraces();
    for (int i = 0; i < 3; ++i) {
        for (const Vector1i key : {Home, Home + 32}) {
            // No frame runs between dropping a chunk and asking for it again, so the load follows
            // on the heels of the save.
            GetWorld().DestroyChunk(key);
            GetWorld().CreateChunk(key);
        }
    }
    ASSERT_TRUE(RunUntil([] { return Loaded().size() == 5; }, 1));
    EXPECT_EQ(GetWorld().GetChunk(Home)->RightNeighbor()->LeftNeighbor(), GetWorld().GetChunk(Home));
    ExpectTraces();
}

TEST_F(Streaming, AJumpLoadsTheWholeNewWindow)
{
    const auto jump = [&](int from, int to) {
        std::vector<int> onArrival;
        GetMain().GetFrameEvents().Pause();
        GetMain().GetWorldGenerator().RebuildForPlayer(Vector1i(from), Vector1i(to), [&] { onArrival = Loaded(); });
        EXPECT_TRUE(RunUntil([] { return !GetMain().GetFrameEvents().Paused(); }, 1));
        return onArrival;
    };
    // Arriving at 0 gives its five chunks and 160 besides. With that one gone the next jump needs
    // 128 to 256, of which only 128 is already there.
    EXPECT_THAT(jump(2112, 0), ElementsAre(0, 32, 64, 96, 128, 160));
    GetWorld().DestroyChunk(Vector1i(160)); // as after walking there
    EXPECT_THAT(jump(0, 192), ElementsAre(128, 160, 192, 224, 256));
}

TEST_F(Streaming, TheAutosaveWritesChangedChunksAndWhereThePlayerIs)
{
    ASSERT_TRUE(SaveAndWait());
    const Vector1i untouched = GetWorld().Chunks().front()->WorldPos();
    // Everything has just been saved, so this file comes back only if an unchanged chunk is
    // written again.
    std::filesystem::remove(FileOf(untouched));
    Put(Origin, Marker);
    GetPlayer().SetTrPosition(At(0, 1).ToVector2());

    RunSeconds(10.2f);
    EXPECT_EQ(SavedTile(Origin), Marker.tileId);
    EXPECT_FALSE(std::filesystem::exists(FileOf(untouched)));
    WorldData saved = WorldSerializer::Deserialize(GetWorld().GetWorldData().worldId);
    EXPECT_FALSE(saved.isNew);
    EXPECT_EQ(saved.GetSpawnInfo(GetPlayer().PlayerId()).spawnPosition, GetPlayer().CurrentPosWorld());
}

TEST_F(Streaming, AChunkThatCannotBeWrittenIsKeptAndTriedAgain)
{
    ASSERT_TRUE(SaveAndWait());
    const std::filesystem::path obstacle = Engine::Files::SideFileOf(FileOf(Home));
    // A directory that is not empty can neither be opened as a file nor removed by a plain delete,
    // so the write keeps failing until remove_all clears it.
    std::filesystem::create_directories(obstacle / "in the way");
    Put(Origin, Marker);
    EXPECT_TRUE(SaveAndWait());
    EXPECT_THAT(errors.Take(), Contains("Error while saving chunk"));

    GetWorld().DestroyChunk(Home);
    GetWorld().CreateChunk(Home);
    ASSERT_TRUE(RunUntil([] { return GetWorld().GetChunk(Home) != nullptr; }, 1));
    EXPECT_EQ(GetWorld().GetTileData(Origin).tileId, Marker.tileId);
    GetWorld().DestroyChunk(Home);
    RunFrames(2);
    errors.Take();

    std::filesystem::remove_all(obstacle);
    // The disk still has the old cell and Home is no longer loaded, so the next save has to write
    // the chunk from what was kept.
    EXPECT_EQ(SavedTile(Origin), ItemId::Air);
    EXPECT_TRUE(SaveAndWait());
    EXPECT_EQ(SavedTile(Origin), Marker.tileId);
}

TEST_F(Streaming, WhatADamagedChunkPutsOutsideTheWorldIsLeftOut)
{
    ChunkRecord record;
    // NaN answers false to both "too low" and "too high", so a check has to ask whether it is
    // inside. The door and the clay cost one error each; only the glass stays.
    record.doors = {{.worldPos = {std::numeric_limits<int>::min(), 900}}};
    record.drops = {{{std::numeric_limits<float>::quiet_NaN(), 900}, {ItemId::Clay, 1, 0}},
                    {{5, 900}, {ItemId::Glass, 1, 0}}};
    EXPECT_EQ(GetWorld().CreateChunk(record).Items().size(), 1u);
    EXPECT_EQ(errors.Take().size(), 2u);
}

TEST_F(Streaming, ASaveCallsBackAndGoesOnWhenTheWorldOrPlayerFileCannotBeWritten)
{
    ASSERT_TRUE(SaveAndWait());
    WorldData& world = GetWorld().GetWorldData();
    const std::filesystem::path obstacles[] = {
        Engine::Files::SideFileOf(PathHelper::FilePath(world.worldId, WorldSerializer::FileName)),
        Engine::Files::SideFileOf(PathHelper::PlayerDataPath(GetPlayer().PlayerId()) / "playerData"),
    };
    for (const auto& obstacle : obstacles)
        std::filesystem::create_directories(obstacle / "in the way");
    world.worldName = "Renamed";
    Put(Origin, Marker);
    EXPECT_TRUE(SaveAndWait());
    EXPECT_EQ(errors.Take().size(), 2u);
    EXPECT_EQ(SavedTile(Origin), Marker.tileId);

    for (const auto& obstacle : obstacles)
        std::filesystem::remove_all(obstacle);
    // With no chunk left the save must still call back, and now writes the world file that failed
    // before.
    GetWorld().DestroyAllChunk();
    EXPECT_TRUE(SaveAndWait());
    EXPECT_EQ(WorldSerializer::Deserialize(world.worldId).worldName, "Renamed");
}

TEST_F(Streaming, ATemplatesChestsAreFilledOnceAndDamagedSlotsAreRescued)
{
    const Vector2i cell(5, 900);
    const auto contents = [&] {
        std::vector<ItemRecord> items;
        for (const ItemPtr& item : TileEntities().GetChest(cell, ItemId::Chest_forest_1)->Items()) {
            if (item)
                items.push_back(ItemRecord::Of(*item));
        }
        return items;
    };
    ChunkRecord record;
    record.fillChests = true;
    // Slot 255 does not exist in the chest and the id 17 names no item. The latter is dropped,
    // which leaves slot 1 free, and the two glass move there; the clay keeps slot 0.
    record.chests = {{ItemId::Chest_forest_1,
                      cell,
                      {{ItemId::Glass, 2, 255}, {ItemId::Clay, 1, 0}, {static_cast<ItemId>(17), 1, 1}}}};
    GetWorld().CreateChunk(record);
    errors.Take(); // there is no item 17
    const std::vector<ItemRecord> rolled = contents();
    // More than two items means that the chest was filled on top of the two that survived.
    // Reloading must give the same list, not a second filling.
    ASSERT_GT(rolled.size(), 2u);
    EXPECT_EQ(rolled[0], (ItemRecord{ItemId::Clay, 1, 0}));
    EXPECT_EQ(rolled[1], (ItemRecord{ItemId::Glass, 2, 1}));

    GetWorld().DestroyChunk(Vector1i(0));
    GetWorld().CreateChunk(Vector1i(0));
    ASSERT_TRUE(RunUntil([&] { return GetWorld().GetChunk(cell) != nullptr; }, 1));
    EXPECT_EQ(contents(), rolled);
}

TEST_F(Streaming, AWorldThatCannotBeReadLeadsBackToTheMenu)
{
    const std::filesystem::path file = FileOf(Vector1i(64));
    // File and backup both become directories, so neither can be read. Chunk 64 is in the window
    // around 0, so building the world there has to load it.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file.string() + ".bak/in the way");
    std::filesystem::create_directories(file / "in the way");
    GetMain().GetWorldGenerator().BuildWorld(Vector1i(0));
    EXPECT_TRUE(RunUntil([] { return !GetMain().GameInitialized() && GetMain().MenuInitialized(); }, 5));
    EXPECT_THAT(errors.Take(), Contains("Error while deserialize chunk"));
}

// For the race detector, above all: both workers run freely beside the frames.
TEST_F(Streaming, StreamingLiquidsLightAndSavingRunSideBySide)
{
    ThreadProcessor& workers = ThreadProcessor::Instance();
    ThreadProcessor::SetPacing(WorkerPacing::Free);
    workers.StopPool();
    workers.StarPool();

    // The twelve full cells of water start in a column that belongs to Home, so removing that
    // chunk takes water away and its return has to bring it back.
    Picture tank(12, "#~.....................#");
    tank.push_back(std::string(24, '#'));
    Paint(tank);
    for (int frame = 0; frame < 300; ++frame) {
        Put(At(frame % 40, 20), {.tileId = frame % 3 ? ItemId::Air : ItemId::Torch});
        if (frame % 30 == 10)
            GetWorld().DestroyChunk(Home);
        if (frame % 30 == 12)
            GetWorld().CreateChunk(Home);
        if (frame % 50 == 0)
            GetWorld().Save();
        RunFrames(1);
    }
    for (int frame = 0; frame < 600; ++frame) {
        workers.DrainWorkers();
        RunFrames(1);
    }
    workers.DrainWorkers();

    int water = 0;
    // Walks the 22 by 12 cells inside the tank: i = 23 is column 2, row 2. The sum may stray from
    // 12 x 128 = 1536 by half a cell, 64.
    for (int i = 0; i < 22 * 12; ++i) {
        const TileData tile = GetWorld().GetTileData(At(1 + i % 22, 1 + i / 22));
        water += tile.ContainsWater() ? tile.depth : 0;
    }
    EXPECT_NEAR(water, 12 * TileData::FullDepth, TileData::FullDepth / 2.0);
    EXPECT_TRUE(GetWorld().GetTileData(At(22, 1)).ContainsWater());
}

} // namespace
} // namespace Quorvale::Testing
