/*
 * Asks where things may be built, which cells they take and what they displace, and then which
 * biome the surroundings make. Try only asks CanBuild, whereas Build, Put and Fill change the
 * world, so the tables of cases clear or overwrite the same cells before each round. Heights grow
 * upwards: support from below lies at y - 1.
 */
#include "catalogue/BiomeSet.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "support/StageTest.h"
#include "world/WorldData.h"

namespace Quorvale::Testing {
namespace {

using enum ItemId;

class Placing : public StageTest {
protected:
    // An empty result means the place is refused. A Placement without buildCandidates is accepted
    // but has no cell to fill, as with a rope that has reached the ground.
    static std::optional<Placement> Try(int x, int y, ItemId id, ChunkletLayer layer = ChunkletLayer::Main)
    {
        return TileSettingsSet::GetTileSettings(id).CanBuild(At(x, y), id, MoveDirection::Right, layer, GetWorld());
    }
};

TEST_F(Placing, EachKindAsksForItsOwnSupport)
{
    struct Case {
        ItemId built;
        Vector2i where; // of the one other thing around
        ItemId other;
        std::size_t cells;
    };
    // Positions count from the cell built in, at (0, 10). Dirt bridges a gap of one cell: with
    // stone two away it fills that cell as well, hence 2, and three away is too far. A bar wants a
    // block below, a banner one directly above, and a single stone is too little under a
    // workbench.
    const Case cases[] = {
        {Dirt, {1, 0}, Stone, 1},
        {Dirt, {2, 0}, Stone, 2},
        {Dirt, {3, 0}, Stone, 0},
        {Dirt, {0, 0}, WoodWall, 1},
        {IronBar, {0, -1}, Stone, 1},
        {IronBar, {1, 0}, Stone, 0},
        {WoodWall, {0, 1}, StoneWall, 1},
        {WoodWall, {1, 1}, Stone, 0},
        {WoodWall, {0, 0}, StoneWall, 0},
        {Torch, {-1, 0}, Stone, 1},
        {Torch, {0, 0}, WoodWall, 1},
        {Torch, {0, 1}, Stone, 0},
        {Daybloom, {0, -1}, Mud, 1},
        {Daybloom, {0, -1}, Stone, 0},
        {Bottle, {0, -1}, WoodenPlatform, 1},
        {Bottle, {0, -1}, Stone, 0},
        {WoodenPlatform, {0, 1}, WoodenPlatform, 1},
        {WoodenPlatform, {2, 0}, WoodenPlatform, 0},
        {Rope, {1, 0}, Rope, 1},
        {Banner, {0, 1}, Stone, 1},
        {Banner, {0, 2}, Stone, 0},
        {WoodenChair, {0, -1}, Stone, 1},
        {Workbench, {0, -1}, Stone, 0},
        {WoodenDoorClosed, {0, -1}, Stone, 0},
    };
    for (const Case& test : cases) {
        Fill(At(-3, 7), At(3, 13), Air);
        Put(test.where.x, 10 + test.where.y, test.other);
        const auto placement =
            Try(0, 10, test.built, test.built == WoodWall ? ChunkletLayer::Wall : ChunkletLayer::Main);
        EXPECT_EQ(placement ? placement->buildCandidates.size() : 0, test.cells)
            << EnumName(test.built) << " with " << EnumName(test.other) << " at " << test.where;
    }
}

TEST_F(Placing, LiquidsKeepSomeThingsOut)
{
    struct Case {
        LiquidType liquid;
        std::uint8_t depth;
        ItemId built;
        bool accepted;
    };
    constexpr auto Wet = LiquidType::Water;
    constexpr auto Hot = LiquidType::Lava;
    // Some depths stand on either side of a limit: new water is accepted at 115 and refused at
    // 116, lava in water at 63 and 64. Each round overwrites the same liquid cell.
    for (const Case& test : {Case{Wet, 128, Dirt, true},
                             {Hot, 5, Dirt, false},
                             {Wet, 5, Torch, false},
                             {Wet, 128, Workbench, true},
                             {Hot, 5, Workbench, false},
                             {Wet, 5, Campfire, false},
                             {Wet, 115, Water, true},
                             {Wet, 116, Water, false},
                             {Hot, 1, Water, false},
                             {Wet, 63, Lava, true},
                             {Wet, 64, Lava, false},
                             {Hot, 116, Lava, false}}) {
        GetWorld().UpdateBlock(At(0, 0), {.liquidType = test.liquid, .depth = test.depth}, ChunkletLayer::Liquid, false,
                               false, false);
        EXPECT_EQ(Try(0, 0, test.built).has_value(), test.accepted)
            << EnumName(test.built) << " at depth " << int{test.depth};
    }
}

TEST_F(Placing, ObjectsAreLaidOutAwayFromTheirOrigin)
{
    ASSERT_TRUE(Build(0, 0, Furnace, MoveDirection::Left));
    // Facing left, the furnace runs from x 0 to -2. Its cells are numbered row by row, three to a
    // row, so (-2, 1) is 1 * 3 + 2 = 5.
    EXPECT_EQ(CellAt(-2, 1).tileDecorId, 5);
    EXPECT_EQ(CellAt(1, 0).tileId, Air);
    EXPECT_FALSE(Build(-4, 0, WoodenTable));

    for (auto [x, facing] : {std::pair{5, MoveDirection::Right}, {10, MoveDirection::Left}}) {
        Put(x, 9, Stone);
        ASSERT_TRUE(Build(x, 8, CopperChandelier, facing));
        // The origin is the middle of the top row, under the stone, so the chandelier covers x - 1
        // to x + 1 whichever way it faces.
        EXPECT_EQ(CellAt(x - 1, 6).tileId, CopperChandelier);
        EXPECT_EQ(CellAt(x + 1, 8).tileId, CopperChandelier);
    }
}

// Plants give way to furniture, and drop what they would when dug; a stump, a decoration or a sunflower does not,
// whatever it looks like.
TEST_F(Placing, FurnitureGoesOverPlantsButNotOverStumpsOrDecorations)
{
    const struct {
        ItemId other;
        bool accepted;
        int drops;
    } cases[] = {
        {GreenGrass, true, 0},  {Daybloom, true, 1},        {Blinkroot, true, 1},         {WoodTreeBlock, false, 0},
        {Decos1x1_1, false, 0}, {WoodDecos2x1_2, false, 0}, {JungleDecos3x2_3, false, 0}, {Sunflower, false, 0},
    };
    for (const ItemId furniture : {Workbench, Chest_forest_1, Bed, Campfire}) {
        for (const auto& [other, accepted, drops] : cases) {
            Fill(At(-3, 0), At(4, 3), Air);
            Put(1, 0, other);
            // Drops of earlier rounds may still lie here, so only the increase is compared.
            const int lying = OnTheGround(other);
            EXPECT_EQ(Build(0, 0, furniture), accepted) << EnumName(furniture) << " beside " << EnumName(other);
            EXPECT_EQ(CellAt(1, 0).tileId, accepted ? furniture : other) << EnumName(furniture);
            EXPECT_EQ(OnTheGround(other) - lying, drops) << EnumName(furniture) << " over " << EnumName(other);
            Dig(0, 0);
        }
    }
}

TEST_F(Placing, ATorchPrefersTheBlockOnItsLeft)
{
    Put(0, 0, Stone);
    Put(2, 0, Stone);
    // The torch at -2 has no block beside it and stands on the ground, 0; at -1 only the right
    // side holds it, 2; at 1 both sides could, and the left one wins, 1.
    for (auto [x, held] : {std::pair{-2, 0}, {-1, 2}, {1, 1}}) {
        ASSERT_TRUE(Build(x, 0, Torch));
        EXPECT_EQ(CellAt(x, 0).tileDecorId, held) << x;
    }
}

TEST_F(Placing, ARopeGrowsAtItsLowerEndUntilItMeetsSomething)
{
    Put(0, 3, Stone);
    // Aimed at the same cell each time, the rope takes rows 2, 1 and 0 in turn.
    for (int piece = 0; piece < 3; ++piece)
        EXPECT_TRUE(Build(0, 2, Rope));
    EXPECT_EQ(CellAt(0, 0).tileId, Rope);
    EXPECT_TRUE(Try(0, 2, Rope).value().buildCandidates.empty());
}

TEST_F(Placing, ABedBecomesTheRespawnPointFromAnyOfItsCells)
{
    ASSERT_TRUE(Build(0, 0, Bed, MoveDirection::Left));
    const TileData corner = CellAt(-3, 1);
    // The corner farthest from the origin is used, yet the origin is what gets stored. Use returns
    // false although it has had its effect.
    EXPECT_FALSE(corner.GetTileSettings().Use(GetPlayer(), At(-3, 1), corner, GetMain()));
    EXPECT_EQ(GetWorld().GetWorldData().spawnPositions.at(GetPlayer().PlayerId()).respawnPosition, At(0, 0));
}

using Biomes = StageTest;

TEST_F(Biomes, ComeFromTheBlocksAroundAndDoNotFlicker)
{
    // High enough for the ground to be out of the count.
    const auto biome = [](BiomeId current, WorldLayer layer = WorldLayer::Surface) {
        return BiomeSet::GetBiome(*GetWorld().GetChunk(Spawn), At(0, 40), layer, current);
    };
    // 10 * 8 makes 80 grass blocks, just enough; taking one away leaves 79 and ends the jungle
    // even where it was the current biome.
    Fill(At(0, 30), At(9, 37), JungleGrassBlock);
    EXPECT_EQ(biome(BiomeId::Forest), BiomeId::Jungle);
    Put(0, 30, Air);
    EXPECT_EQ(biome(BiomeId::Jungle), BiomeId::Forest);

    Fill(At(-20, 40), At(19, 49), Ice);
    Fill(At(0, 30), At(14, 39), BlueBrick);
    Fill(At(0, 30), At(14, 39), BlueBrickWall);
    // The same surroundings give two answers: bricks that are enough to remain in the dungeon are
    // too few to enter it, and then the ice decides.
    EXPECT_EQ(biome(BiomeId::Dungeon), BiomeId::Dungeon);
    EXPECT_EQ(biome(BiomeId::Forest), BiomeId::Snow);
    EXPECT_EQ(biome(BiomeId::Snow, WorldLayer::Underworld), BiomeId::Hell);

    // The limits themselves, 300 and 3892, are still land.
    for (auto [x, ocean] : {std::pair{299.f, true}, {300.f, false}, {3892.f, false}, {3893.f, true}})
        EXPECT_EQ(BiomeSet::FitForOcean(x, WorldLayer::Surface), ocean) << x;
    EXPECT_FALSE(BiomeSet::FitForOcean(10, WorldLayer::Caverns));
}

} // namespace
} // namespace Quorvale::Testing
