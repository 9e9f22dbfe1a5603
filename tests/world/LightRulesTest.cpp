/*
 * Checks the light rules without a running world, on plain lists of cells for one chunk and its
 * two neighbours. Lit feeds them to either the sweep or the flood fill, and the tests compare the
 * levels with worked values and then with each other. Columns run from -32 in the left chunk
 * through 0 to 31 in the chunk itself and on from 32 in the right one.
 */
#include "world/RandomTerrain.h"
#include "world/light/LightCalculator.h"
#include "world/light/LightFloodFill.h"
#include "world/light/LightSweep.h"

#include <gtest/gtest.h>
#include <memory>

namespace Quorvale::Testing {
namespace {

using Cells = std::vector<TileData>;

constexpr TileData Cave{.wallId = ItemId::StoneWall};
constexpr TileData Rock{.tileId = ItemId::Stone, .wallId = ItemId::StoneWall};

// An empty list stands for a neighbour that is not loaded and is passed on as null.
// LightCells(own) is a temporary that is gone after Read, so the inputs must not hold on to that
// object.
std::unique_ptr<LightLevels> Lit(const Cells& left, const Cells& own, const Cells& right, RowBand rows, bool sweep)
{
    const auto inputs = std::make_unique<LightInputs>();
    auto levels = std::make_unique<LightLevels>();
    const LightCells leftCells(left);
    const LightCells rightCells(right);
    inputs->Read(left.empty() ? nullptr : &leftCells, LightCells(own), right.empty() ? nullptr : &rightCells, rows);
    if (sweep)
        LightSweep::Compute(*inputs, rows, *levels);
    else
        LightFloodFill().Compute(*inputs, rows, *levels);
    return levels;
}

TEST(LightRules, FadesFasterSidewaysThanUpwardsAndFasterStillInRock)
{
    Cells left(IChunk::CellCount, Cave);
    Cells own(IChunk::CellCount, Cave);
    own[IChunk::CellIndex(0, 500)].tileId = ItemId::Torch;
    own[IChunk::CellIndex(1, 500)] = Rock;
    own[IChunk::CellIndex(5, 300)].UpdateLiquid(LiquidType::Lava, 1, false);
    own[IChunk::CellIndex(5, 100)].tileId = static_cast<ItemId>(-7); // from a damaged file
    own[IChunk::CellIndex(31, 900)] = {.tileId = ItemId::Stone};     // no wall, so a source though solid
    own[IChunk::CellIndex(10, 700)] = {};
    own[IChunk::CellIndex(11, 700)] = Rock;

    struct Case {
        Vector2i cell;
        int sky;
        int block;
    };
    // A step costs 4 sideways, 2 up or down and 12 into rock. Behind the rock at (1, 500), the way
    // round costs 2 + 4 + 4 + 2 = 12, leaving 115. The unwalled cell at row 700 starts with a sky
    // light of 10, not the 127 of the one at row 900; its open neighbour gets 6, and the rock
    // beside it 0, not less.
    const Case cases[] = {
        {{0, 500}, 0, 127},  {{-1, 500}, 0, 123}, {{0, 501}, 0, 125},
        {{1, 500}, 0, 115},  {{2, 500}, 0, 115}, // round the rock, which is cheaper than through it
        {{-31, 500}, 0, 3},  {{-32, 500}, 0, 0},  {{0, 437}, 0, 1},
        {{5, 300}, 0, 64},   {{5, 100}, 0, 0},    {{31, 900}, 127, 0},
        {{30, 900}, 123, 0}, {{31, 899}, 125, 0}, {{32, 900}, 115, 0}, // a chunk that is not loaded is like rock
        {{10, 700}, 10, 0},  {{9, 700}, 6, 0},    {{11, 700}, 0, 0},
    };
    for (const bool sweep : {false, true}) {
        const auto levels = Lit(left, own, {}, RowBand::All(), sweep);
        for (const auto& [cell, sky, block] : cases) {
            EXPECT_EQ(levels->sky[LightArea::Index(cell.x, cell.y)], sky) << cell << sweep;
            EXPECT_EQ(levels->block[LightArea::Index(cell.x, cell.y)], block) << cell << sweep;
        }
    }
}

TEST(LightRules, SweepAndFloodFillAgreeOnEveryCell)
{
    std::mt19937 random(1);
    for (int round = 0; round < 8; ++round) {
        // Rounds 1 and 5 have no left chunk, rounds 2 and 6 no right one.
        const Cells left = round % 4 == 1 ? Cells() : RandomTerrain(random);
        const Cells own = RandomTerrain(random);
        const Cells right = round % 4 == 2 ? Cells() : RandomTerrain(random);
        const RowBand somewhere = RowBand::Around(static_cast<int>(random() % Constants::ChunkSizeY));
        for (const RowBand rows :
             {RowBand::All(), RowBand::Around(3), RowBand::Around(826), RowBand::Around(1183), somewhere}) {
            const auto swept = Lit(left, own, right, rows, true);
            const auto flooded = Lit(left, own, right, rows, false);
            // Whole arrays are compared, so both ways must also agree on cells outside the band of
            // rows.
            ASSERT_TRUE(swept->sky == flooded->sky) << "round " << round << " from row " << rows.begin;
            ASSERT_TRUE(swept->block == flooded->block) << "round " << round << " from row " << rows.begin;
        }
    }
}

TEST(LightRules, StoredLightScalesToDisplayValues)
{
    using LightCalculator::GetLightIntensity;
    constexpr LightData day{.skyLight = 127};
    EXPECT_EQ(GetLightIntensity({.skyLight = 64, .blockLight = 255}), (LightData32{.block = 255, .sky = 128}));
    // Three fully lit cells and a dark one come to about three quarters of 255.
    EXPECT_EQ(GetLightIntensity(day, day, day, {}).sky, 191);
    // The sky value of 200 is cut far down by 28, but still lifts the result above the block value
    // of 40.
    EXPECT_EQ((LightData32{.block = 40, .sky = 200}.Actual(28)), 44);
}

} // namespace
} // namespace Quorvale::Testing
