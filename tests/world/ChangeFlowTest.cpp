/*
 * Follows a change of cells from the moment it is written to what other parts of the game get to
 * see of it: change events, render requests, column heights, tile counts and light. Writes go
 * through a batch, a single Put or straight into a chunk, and events are collected by subscribing
 * to the world. Change events and light arrive with later frames, so those tests call RunFrames
 * before they look, while render requests are checked without a frame in between. Origin lies two
 * columns left of a chunk border, which makes small offsets reach into the next chunk.
 */
#include "catalogue/TileSettings.h"
#include "world/IChunklet.h"
#include "world/RandomTerrain.h"
#include "world/WorldTest.h"
#include "world/light/LightProcessor.h"

#include <set>

namespace Quorvale::Testing {
namespace {

constexpr TileData Cave{.wallId = ItemId::StoneWall};
constexpr TileData Rock{.tileId = ItemId::Stone, .wallId = ItemId::StoneWall};

class ChangeFlow : public WorldTest {
protected:
    // IsCpp is static and outlives a test, so it is put back here, where it also happens after an
    // ASSERT has ended the test early.
    ~ChangeFlow() override { LightProcessor::IsCpp = true; }

    // Adds a change to the batch without applying it. The old tile is read from the world, so a
    // second write to the same cell still starts from the state before the batch.
    static void Write(EvolvedBlocks& batch, Vector2i cell, TileData tile, ChunkletLayer layer = ChunkletLayer::All)
    {
        TileSettings::SetBlock(cell, GetWorld().GetTileData(cell), tile, layer, GetWorld(), batch);
    }

    static int BlockLight(Vector2i cell) { return GetWorld().GetLightData(cell).blockLight; }

    Engine::Tracked listener;
};

TEST_F(ChangeFlow, ABatchReportsEachCellOnceAndOnlyLater)
{
    std::vector<BlockChange> heard;
    GetWorld().TileChanged.Subscribe(listener, [&](IChunk&, std::span<const BlockChange> changes) {
        heard.insert(heard.end(), changes.begin(), changes.end());
    });
    EvolvedBlocks batch;
    EXPECT_FALSE(GetWorld().UpdateBlock(batch, true, false, true));
    Write(batch, At(3, 0), {.tileId = ItemId::Dirt}, ChunkletLayer::Main);
    Write(batch, At(0, 0), {.tileId = ItemId::Sand}, ChunkletLayer::Main);
    // The second write to this cell is merged into the first. The one report keeps the layer of
    // the first write, the tile from before the batch and a new tile with the wall from this
    // write.
    Write(batch, At(3, 0), {.wallId = ItemId::DirtWall}, ChunkletLayer::Wall);
    EXPECT_TRUE(GetWorld().UpdateBlock(batch, true, false, true));
    EXPECT_TRUE(heard.empty());

    RunFrames(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].inChunkPos, Vector2i(1, Origin.y));
    EXPECT_EQ(heard[0].layer, ChunkletLayer::Main);
    EXPECT_EQ(heard[0].oldBlock, TileData{});
    EXPECT_EQ(heard[0].newBlock.wallId, ItemId::DirtWall);
    EXPECT_EQ(heard[1].worldPos, At(0, 0));
}

TEST_F(ChangeFlow, AChangeAtAnEdgeAlsoMeshesTheChunkletsItBorders)
{
    using Chunklets = std::set<std::pair<int, int>>;
    Chunklets requested;
    GetWorld().RenderRequested.Subscribe(
        listener, [&](IChunk& chunk, int index, RenderSource) { requested.emplace(chunk.WorldPos().x, index); });
    // Row 40 and column 15 are inside chunklet 1, which alone is meshed. The cell (2112, 32) is in
    // the lowest row and first column of its chunklet, so the chunklets to the left, below and
    // diagonally between them follow. Row 1183 is the top of chunklet 36, the highest there is, so
    // just the chunk to the right is added.
    const std::pair<Vector2i, Chunklets> cases[] = {
        {{2127, 40}, {{2112, 1}}},
        {{2112, 32}, {{2112, 1}, {2112, 0}, {2080, 1}, {2080, 0}}},
        {{2143, 1183}, {{2112, 36}, {2144, 36}}},
    };
    for (const auto& [cell, expected] : cases) {
        requested.clear();
        Put(cell, {.tileId = ItemId::Dirt});
        EXPECT_EQ(requested, expected) << cell;

        requested.clear();
        const TileDataPosition place = GetWorld().GetTileDataPosition(cell);
        GetWorld().UpdateRederer(cell, place.inChunkPos, *place.chunk);
        EXPECT_EQ(requested, expected) << "asked for " << cell;
    }
}

TEST_F(ChangeFlow, HeightsAndCountsFollowTheCellsAsStored)
{
    IChunk& chunk = *GetWorld().GetChunk(Origin);
    const Vector2i local = GetWorld().GetWorldPositionInfo(Origin).inChunkPos;
    const IChunklet& chunklet = chunk.GetChunklet(Origin.y / 32);
    // The search result is used unchecked, so the id must be in the list. An id whose count has
    // dropped to 0 stays in it, which the check for Sand after its removal relies on.
    const auto counted = [&](ItemId id) {
        return std::ranges::find(chunklet.BiomeTiles(), id, &std::pair<ItemId, std::int16_t>::first)->second;
    };
    const int ground = chunk.GetHeight(local.x);
    ASSERT_TRUE(chunklet.IsEmpty());

    chunk.SetTile(local, {.tileId = ItemId::Sand}, ChunkletLayer::Main, true);
    chunk.SetTile(local, {.wallId = ItemId::BlueBrickWall}, ChunkletLayer::Wall, true);
    EXPECT_EQ(chunk.GetHeight(local.x), Origin.y);
    EXPECT_EQ(counted(ItemId::Sand), 1);

    chunk.SetTile(local, {}, ChunkletLayer::Main, true);
    // The wall is still in the cell, but a wall does not count towards the height, so the column
    // falls back to the ground below.
    EXPECT_EQ(chunk.GetHeight(local.x), ground);
    EXPECT_EQ(counted(ItemId::Sand), 0);
    EXPECT_EQ(counted(ItemId::BlueBrickWall), 1);
    // Three writes went to one cell, and it is counted once.
    EXPECT_EQ(chunklet.DirtyBlocksCount(), 1);
}

TEST_F(ChangeFlow, EveryChangedCellIsRelitEvenWhenRequestsOvertakeEachOther)
{
    std::set<std::pair<int, int>> relit;
    GetWorld().LightUpdated.Subscribe(listener,
                                      [&](IChunk& chunk, int index) { relit.emplace(chunk.WorldPos().x, index); });
    const Vector2i deep = At(0, -600);
    Put(deep, {.tileId = ItemId::Torch});
    EvolvedBlocks batch;
    Write(batch, At(0, 0), {.tileId = ItemId::Torch});
    Write(batch, At(0, -70), {}); // last in its batch, and of no concern to light
    // The deep torch and this batch are both waiting before any frame has run. Neither request may
    // replace the other, and the batch must be relit round its torch as well as round its last
    // cell.
    GetWorld().UpdateBlock(batch, true, false, true);

    RunFrames(3);
    EXPECT_EQ(BlockLight(deep), 127);
    EXPECT_EQ(BlockLight(At(0, 0)), 127);
    // Light loses 4 with each cell sideways: 127 - 5 * 4 = 107. This cell is already in the next
    // chunk.
    EXPECT_EQ(BlockLight(At(5, 0)), 107);
    EXPECT_TRUE(relit.contains({2112, Origin.y / 32}));
    EXPECT_TRUE(relit.contains({2080, deep.y / 32}));
    EXPECT_FALSE(relit.contains({2080, 0}));
}

// A change relights only the rows round it, yet a torch further off still shines into them.
TEST_F(ChangeFlow, AChangeKeepsTheLightOfATorchAboveItsRows)
{
    // Light loses 2 with each row, so the torch at row 20 gives 127 - 6 * 2 = 115 at row 26 and
    // 127 - 63 * 2 = 1 at row 83. The stone at row 90 is out of its reach, so placing or removing
    // it must leave these values as they are.
    constexpr int TorchRow = 20;
    constexpr int StoneRow = 90;
    for (IChunk* chunk : GetWorld().Chunks()) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < Constants::ChunkSizeX; ++x)
                chunk->SetTile(x, y, Cave, ChunkletLayer::All, false);
        }
        chunk->CalculateSkyLight();
    }
    RunFrames(2);
    const Vector2i torch(Origin.x, TorchRow);
    Put(torch, {.tileId = ItemId::Torch, .wallId = ItemId::StoneWall});
    RunFrames(3);
    const auto lightBelowTheTorch = [&] {
        std::vector<int> light;
        for (int y = 26; y <= 83; ++y)
            light.push_back(BlockLight({torch.x, y}));
        return light;
    };
    const std::vector<int> before = lightBelowTheTorch();
    ASSERT_EQ(before.front(), 115);
    ASSERT_EQ(before.back(), 1);

    // The first round places the stone and the second takes it away, so each light path has a real
    // change to work on.
    for (const bool sweep : {true, false}) {
        LightProcessor::IsCpp = sweep;
        Put({torch.x, StoneRow}, sweep ? Rock : Cave);
        RunFrames(3);
        EXPECT_EQ(lightBelowTheTorch(), before) << sweep;
    }
}

TEST_F(ChangeFlow, BothLightPathsLeaveTheSameLightAcrossChunkBorders)
{
    GetMain().GetFrameEvents().Pause();
    // Both runs start the generator from the same seed and so get the same terrain and the same 20
    // edits, torches in turn with cleared cells. The columns 2080 to 2175 cover three chunks. A
    // frame after each edit lets light be updated step by step, so an error in one update is
    // carried into the result.
    const auto lightAfterEdits = [&](bool sweep) {
        LightProcessor::IsCpp = sweep;
        std::mt19937 random(3);
        for (IChunk* chunk : GetWorld().Chunks()) {
            const std::vector<TileData> cells = RandomTerrain(random);
            for (int i = 0; i < IChunk::CellCount; ++i)
                chunk->SetTile(i % 32, i / 32, cells[i], ChunkletLayer::All, false);
            chunk->CalculateSkyLight();
        }
        RunFrames(2);
        for (int edit = 0; edit < 20; ++edit) {
            const Vector2i cell(2080 + static_cast<int>(random() % 96), static_cast<int>(random() % 1184));
            Put(cell, edit % 2 ? TileData{.tileId = ItemId::Torch} : TileData{});
            RunFrames(1);
        }
        std::vector<LightData> light;
        for (const IChunk* chunk : GetWorld().Chunks())
            light.insert(light.end(), chunk->Lights().begin(), chunk->Lights().end());
        return light;
    };
    EXPECT_TRUE(lightAfterEdits(true) == lightAfterEdits(false));
}

} // namespace
} // namespace Quorvale::Testing
