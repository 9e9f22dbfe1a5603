/*
 * Runs the liquid simulation on a small box of cells in place of a world and checks how masses
 * fall, level, evaporate, harden and come to rest. A test sets up a Basin, pours liquid, which
 * also wakes the cells, and then advances by single passes, by ticks or until calm. The simulation
 * reads and writes cells through the two overrides of Basin, while the tests reach them directly
 * through At. The later tests cover columns that come and go and a tick that is interrupted
 * between steps.
 */
#include "world/liquids/LiquidSimulationProcessor.h"

#include <gtest/gtest.h>
#include <random>
#include <string_view>

namespace Quorvale::Testing {
namespace {

// A closed box of cells that keeps exact masses. Columns from `loadedWidth` on do not exist for the time being.
class Basin final : public IWorldAccessor {
public:
    Basin(int width, int height) : loadedWidth(width), _width(width), _height(height)
    {
        for (int i = 0; i < width * height; ++i)
            _cells.push_back({.x = i % width, .y = i / width});
    }
    // Clear runs here because the cells still exist at this point; as the later member, _cells is
    // destroyed before the simulation.
    ~Basin() override { simulation->Clear(); }

    // This takes no notice of loadedWidth, so a test can fill and read columns that the simulation
    // cannot reach. Coordinates must lie inside the box.
    LiquidCell& At(int x, int y) { return _cells[x + y * _width]; }
    std::vector<int> Waters() const
    {
        std::vector<int> waters;
        for (const LiquidCell& cell : _cells)
            waters.push_back(cell.water);
        return waters;
    }

    // Both masses are replaced, so pouring water into a cell of lava removes the lava.
    void Pour(int x, int y, int water, int lava = 0)
    {
        At(x, y).water = water;
        At(x, y).lava = lava;
        simulation->UpdateWater({x, y}, true);
    }

    // The limit on ticks turns a simulation that never rests into a false result instead of an
    // endless loop.
    bool Settle()
    {
        for (int tick = 0; tick < 20000 && !simulation->IsCalm(); ++tick)
            simulation->ProcessTick();
        return simulation->IsCalm();
    }

    int Total(int LiquidCell::* liquid) const
    {
        int total = 0;
        for (const LiquidCell& cell : _cells)
            total += cell.*liquid;
        return total;
    }

    std::optional<LiquidCell> GetWaterCell(int x, int y) override
    {
        ++accesses;
        return Exists(x, y) ? std::optional(At(x, y)) : std::nullopt;
    }

    // A write to a column that is not loaded is dropped, yet it is answered with true and counted
    // as an access.
    bool UpdateBlock(const LiquidCell& cell) override
    {
        ++accesses;
        if (Exists(cell.x, cell.y))
            At(cell.x, cell.y) = cell;
        return true;
    }

    int loadedWidth;
    int accesses = 0;
    // This member is set up before _width, _height and _cells, so the processor may keep the
    // reference but must not call back into the Basin from its constructor.
    std::shared_ptr<LiquidSimulationProcessor> simulation = std::make_shared<LiquidSimulationProcessor>(*this);

private:
    bool Exists(int x, int y) const { return x >= 0 && x < loadedWidth && y >= 0 && y < _height; }

    int _width;
    int _height;
    std::vector<LiquidCell> _cells;
};

TEST(LiquidRules, OnePassFallsThenLevels)
{
    // Two rows of three cells, the upper first; -1 is a block.
    using Masses = std::array<int, 6>;
    // Water above moves half of what it has or half of the room below, whichever is less: over
    // 7999 there is room for 2001, so 1000 falls and 3000 waits. Over 8000, 1000 falls too, but
    // then a third of the original 4000 goes to each side, which leaves 4000 - 1000 - 2 * 1333 =
    // 334. With 2000 above, the rest would fit below and does not spread. A mass of 9 evaporates,
    // while 10 stays.
    const std::tuple<std::string_view, Masses, Masses> cases[] = {
        {"falls by halves", {0, 10000, 0, -1, 0, -1}, {0, 5000, 0, -1, 5000, -1}},
        {"a little falls whole", {0, 80, 0, -1, 0, -1}, {0, 0, 0, -1, 80, -1}},
        {"waits for the cell below", {0, 4000, 0, -1, 7999, -1}, {0, 3000, 0, -1, 8999, -1}},
        {"spreads what will not fit", {0, 4000, 0, -1, 8000, -1}, {1333, 334, 1333, -1, 9000, -1}},
        {"keeps what will fit", {0, 2000, 0, -1, 8000, -1}, {0, 1000, 0, -1, 9000, -1}},
        {"both sides share", {3000, 0, 3000, -1, -1, -1}, {1500, 3000, 1500, -1, -1, -1}},
        {"traces evaporate", {9, -1, 10, -1, -1, -1}, {0, -1, 10, -1, -1, -1}},
    };
    for (const auto& [name, before, after] : cases) {
        Basin basin(3, 2);
        for (int i = 0; i < 6; ++i) {
            // The index counts from the upper row, while y counts upwards, hence 1 - i / 3. A
            // block is entered as -1 and poured with a mass of 0.
            basin.At(i % 3, 1 - i / 3).isGround = before[i] < 0;
            basin.Pour(i % 3, 1 - i / 3, std::max(0, before[i]));
        }
        basin.simulation->ProcessPass();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(basin.At(i % 3, 1 - i / 3).water, std::max(0, after[i])) << name << ", cell " << i;
    }
}

TEST(LiquidRules, MassIsKeptButForWhatEvaporatesAndThenAllIsCalm)
{
    for (const auto liquid : {&LiquidCell::water, &LiquidCell::lava}) {
        std::mt19937 random(7);
        Basin basin(24, 16);
        for (int i = 0; i < 24 * 16; ++i) {
            // Liquid starts in the upper six rows, so it has to fall past the scattered ground
            // cells.
            const int mass = i / 24 >= 10 ? static_cast<int>(random() % 10001) : 0;
            if (random() % 5 == 0)
                basin.At(i % 24, i / 24).isGround = true;
            else
                basin.Pour(i % 24, i / 24, liquid == &LiquidCell::water ? mass : 0,
                           liquid == &LiquidCell::lava ? mass : 0);
        }

        for (int pass = 0; !basin.simulation->IsCalm(); ++pass) {
            ASSERT_LT(pass, 50000);
            int traces = 0;
            for (int i = 0; i < 24 * 16; ++i) {
                const int mass = basin.At(i % 24, i / 24).*liquid;
                ASSERT_GE(mass, 0);
                // Masses below MinWater before the pass are the most that it may lose; a larger
                // loss, or a gain, is an error in the flow.
                traces += mass < LiquidConstants::MinWater ? mass : 0;
            }
            const int before = basin.Total(liquid);
            basin.simulation->ProcessPass();
            ASSERT_LE(basin.Total(liquid), before);
            ASSERT_GE(basin.Total(liquid), before - traces);
        }

        basin.accesses = 0;
        basin.simulation->ProcessTick();
        // Once calm, a tick must not read or write a single cell.
        EXPECT_EQ(basin.accesses, 0);
    }
}

// Which is why such a pool looks lower than what went into it: a chunk shows at most a full cell.
TEST(LiquidRules, ATallColumnKeepsItsMassButComesToRestPackedIntoTheFloorRow)
{
    using LiquidConstants::MaxMass;
    Basin basin(22, 48);
    for (int y = 0; y < 48; ++y)
        basin.Pour(0, y, MaxMass);
    ASSERT_TRUE(basin.Settle());
    EXPECT_NEAR(basin.Total(&LiquidCell::water), 48 * MaxMass, 200);
    // The column holds 480000, which is about 21800 for each of the 22 columns. Some 12170 of that
    // ends up in the floor row, more than the 10000 of a full cell, and the rest fits into row 1,
    // so row 2 is dry.
    EXPECT_NEAR(basin.At(11, 0).water, 12170, 50);
    EXPECT_EQ(basin.At(11, 2).water, 0);
}

TEST(LiquidRules, OnlyAChangeInOrBesideLiquidWakesIt)
{
    Basin basin(6, 1);
    for (int x = 0; x < 6; ++x)
        basin.At(x, 0).isGround = x >= 3;
    for (int x = 0; x < 3; ++x)
        basin.Pour(x, 0, LiquidConstants::MaxMass);
    ASSERT_TRUE(basin.Settle());

    basin.simulation->Hold({5, 0}, false);
    EXPECT_FALSE(basin.simulation->IsHeld());
    // Cell 5 and its neighbour are ground without liquid, so neither a hold nor an update there
    // has an effect. Cell 3 lies beside water: once it is dug, three full cells spread over four,
    // 30000 / 4 = 7500.
    basin.simulation->UpdateWater({5, 0}, false);
    EXPECT_TRUE(basin.simulation->IsCalm());
    basin.At(3, 0).isGround = false;
    basin.simulation->UpdateWater({3, 0}, false);
    ASSERT_FALSE(basin.simulation->IsCalm());
    ASSERT_TRUE(basin.Settle());
    EXPECT_NEAR(basin.At(3, 0).water, 7500, 5);
}

TEST(LiquidRules, WaterAndLavaMakeObsidian)
{
    struct Case {
        Vector2i water;
        int waterMass;
        Vector2i lava;
        int lavaMass;
        std::optional<Vector2i> obsidian;
    };
    // From above, 1000 is the least that hardens the cell below, whichever liquid is on top; 999
    // is used up without a trace of obsidian. Sideways, 50 or even 5 of water is enough, and it is
    // the lava cell that hardens. In each case no water is left.
    const Case cases[] = {
        {{0, 1}, 1000, {0, 0}, 10000, Vector2i(0, 0)}, {{0, 1}, 999, {0, 0}, 10000, std::nullopt},
        {{0, 0}, 10000, {0, 1}, 1000, Vector2i(0, 0)}, {{0, 0}, 50, {1, 0}, 10000, Vector2i(1, 0)},
        {{1, 0}, 5, {0, 0}, 10000, Vector2i(0, 0)}, // a trace, used up and evaporated in one pass
    };
    for (const Case& c : cases) {
        const bool stacked = c.water.x == c.lava.x;
        // A box one cell wide keeps stacked liquids from flowing past each other.
        Basin basin(stacked ? 1 : 2, 2);
        basin.Pour(c.lava.x, c.lava.y, 0, c.lavaMass);
        basin.Pour(c.water.x, c.water.y, c.waterMass);
        ASSERT_TRUE(basin.Settle());
        const Vector2i cell = c.obsidian.value_or(c.lava);
        EXPECT_EQ(basin.At(cell.x, cell.y).isObsidian, c.obsidian.has_value()) << c.waterMass;
        EXPECT_EQ(basin.Total(&LiquidCell::water), 0) << c.waterMass;
    }
}

TEST(LiquidRules, ComesToRestWhenLiquidRunsIntoACellAsItHardens)
{
    Basin basin(2, 2);
    basin.Pour(0, 0, 5000);
    basin.Pour(1, 0, 0, 5000);
    // This lava falls into (1, 0) while the water beside that cell is turning it into obsidian.
    // The ground at (0, 1) leaves it no other way.
    basin.Pour(1, 1, 0, 5000);
    basin.At(0, 1).isGround = true;
    for (int pass = 0; pass < 10; ++pass)
        basin.simulation->ProcessPass();
    EXPECT_TRUE(basin.At(1, 0).isObsidian);
    EXPECT_TRUE(basin.simulation->IsCalm());
}

TEST(LiquidRules, FlowStopsAtUnloadedColumnsAndGoesOnWhenTheyAreBack)
{
    Basin basin(8, 4);
    const auto load = [&](int width) {
        basin.loadedWidth = width;
        basin.simulation->CheckChunk(4, 4);
    };
    basin.At(7, 3).water = 8000;
    basin.loadedWidth = 4;
    // The cell is set directly and listed as if from a save while its column is not loaded. It
    // must neither keep the simulation awake nor be forgotten.
    basin.simulation->SetLiquidsFromsave(std::array{Vector2i(7, 3)});
    basin.Pour(0, 0, 8000);
    ASSERT_TRUE(basin.Settle());
    EXPECT_NEAR(basin.At(3, 0).water, 2000, 10);
    EXPECT_EQ(basin.simulation->GetLiquids().back(), Vector2i(7, 3)); // still to be saved

    load(8);
    // Three passes are too few for the water to come down, so unloading the columns again catches
    // it in its fall.
    for (int pass = 0; pass < 3; ++pass)
        basin.simulation->ProcessPass();
    load(4);
    ASSERT_TRUE(basin.Settle());
    EXPECT_GT(basin.At(7, 2).water, 0); // in mid-air

    load(8);
    ASSERT_TRUE(basin.Settle());
    // Both pours of 8000 are still there and level out to 16000 / 8 = 2000 in each column.
    EXPECT_NEAR(basin.Total(&LiquidCell::water), 16000, 10);
    for (int x = 0; x < 8; ++x)
        EXPECT_NEAR(basin.At(x, 0).water, 2000, 20) << x;
}

// Where the workers share the main thread, a frame comes between two steps, and it may change the world.
TEST(LiquidRules, AFloodIsWorkedOutInStepsAndAChangeMeanwhileCountsAsOneBefore)
{
    constexpr int Width = 192;
    constexpr int Height = 96;
    const auto flood = [](Basin& basin) {
        for (int y = 0; y < Height; ++y)
            for (int x = y % 2; x < Width; x += 2)
                basin.Pour(x, y, 6000);
    };
    Basin stepped(Width, Height);
    Basin whole(Width, Height);
    flood(stepped);
    flood(whole);
    // Every second cell is filled, 9216 in all, which is more than two steps can handle. So a pass
    // is still under way after two calls of Next.
    ASSERT_GT(Width * Height / 2, 2 * static_cast<int>(LiquidSimulationProcessor::CellsAStep));

    Steps tick = stepped.simulation->PassesOfATick();
    const std::vector<int> poured = stepped.Waters();
    int steps = 0;
    for (; steps < 3; ++steps)
        ASSERT_TRUE(tick.Next());
    EXPECT_EQ(stepped.Waters(), poured); // a pass writes only at its end
    tick.RunToEnd();
    whole.simulation->ProcessTick();
    EXPECT_EQ(stepped.Waters(), whole.Waters());

    // A cell dug free in the middle of a pass comes out as one dug before it.
    tick = stepped.simulation->PassesOfATick();
    ASSERT_TRUE(tick.Next() && tick.Next());
    // The pass has already begun when this cell changes, while the other basin gets the same
    // change before its tick. Equal results mean that nothing worked out from the old state of the
    // cell has been written back.
    stepped.At(1, 0).water = 0;
    stepped.simulation->UpdateWater({1, 0}, false);
    tick.RunToEnd();
    whole.At(1, 0).water = 0;
    whole.simulation->UpdateWater({1, 0}, false);
    whole.simulation->ProcessTick();
    EXPECT_EQ(stepped.Waters(), whole.Waters());
}

} // namespace
} // namespace Quorvale::Testing
