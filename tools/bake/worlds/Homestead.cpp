#include "bake/worlds/Objects.h"
#include "bake/worlds/Passes.h"
#include "bake/worlds/Relief.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

// The ground round the spawn. The tutorial and the scenarios name cells of their worlds by
// number, so those two are laid out by hand.
namespace Quorvale::Bake {
namespace {

using enum ItemId;

// The top row of the ground, from a column up to the next step's.
struct Step {
    int x;
    int top;
};

// The dip lays bare the stone that the tutorial points at.
constexpr Step TutorialProfile[] = {{2106, 955}, {2143, 954}, {2144, 953}, {2145, 951}, {2148, 953}, {2192, 953}};

// The dip left of the tree draws lava away from its trunk.
constexpr Step ProvingProfile[] = {{1975, 957}, {2092, 956}, {2097, 957}, {2098, 958}, {2099, 959}, {2100, 960},
                                   {2103, 959}, {2104, 958}, {2105, 957}, {2121, 956}, {2126, 957}, {2225, 957}};
constexpr Vector2i ProvingChest{2358, 965};

void Require(bool placed)
{
    if (!placed)
        throw std::logic_error("a fixed object of the homestead has no room");
}

void FollowProfile(Land& land, std::span<const Step> profile)
{
    LevelGround(land, {profile.front().x, profile.back().x}, profile.front().top, 70);
    LevelGround(land, {profile.back().x, profile.back().x}, profile.back().top, 30);
    for (const Step& step : profile)
        std::fill(land.surface.begin() + step.x, land.surface.begin() + profile.back().x + 1, step.top);
}

// Plain dirt down to a depth, with no cave or ore in it and nothing built on it.
void ClaimLawn(Land& land, Columns columns, int depth)
{
    for (int x = columns.first; x <= columns.last; ++x) {
        const int top = land.Surface(x);
        const int thickness = std::min({depth, 2 + x - columns.first, 2 + columns.last - x});
        land.Fill({x, top - thickness, x, top}, Dirt);
        land.At(x, top).tile = GreenGrassBlock;
        land.Keep({x, top - thickness - 2, x, top + 40});
    }
}

void LayOutcrop(Land& land, int x, int y, float radius, ItemId block)
{
    const auto reach = static_cast<int>(radius);
    land.ForEach({x - reach, y - reach, x + reach, y + reach}, [&](Cell& cell, int column, int row) {
        const auto across = static_cast<float>(column - x);
        const float down = 1.4f * static_cast<float>(row - y);
        if (cell.solid && across * across + down * down <= radius * radius) {
            cell.tile = block;
            cell.kept = true;
        }
    });
}

void BuryBoulders(Land& land, Dice& dice, Columns columns)
{
    bool clay = false;
    for (int x = columns.first; x <= columns.last; x += dice.Between(8, 13)) {
        const int y = land.Surface(x) - dice.Between(4, 7);
        const ItemId block = (clay = !clay) ? Clay : Stone;
        LayOutcrop(land, x, y, dice.Within(1.8f, 2.8f), block);
        LayOutcrop(land, x + 2, y - 1, dice.Within(1.8f, 2.4f), block);
    }
}

void StandOnSurface(Land& land, ItemId id, std::initializer_list<int> columns)
{
    for (const int x : columns)
        Require(Stand(land, x, land.Surface(x) + 1, id));
}

// Tufts give way to whatever is built, so they may grow where building room is promised.
void SowTufts(Land& land, Dice& dice, Columns columns)
{
    for (int x = columns.first; x <= columns.last; ++x) {
        if (dice.Chance(0.55f) && land.At(x, land.Surface(x)).tile == GreenGrassBlock)
            Stand(land, x, land.Surface(x) + 1, GreenGrass);
    }
}

// Each world's own ground round its spawn, so that a new world does not open on the last one's view. Offsets are
// counted in columns from the spawn towards `side`, rises in cells from the spawn's ground; a rise holds from its
// offset to the next one's.
struct Glade {
    int number;
    int side;
    std::span<const Step> rises;
    std::span<const int> trees;
    int tallest;
    int outcrop; // a face of stone with copper in it
    ItemId hedge;
    Columns hedgeOffsets;
    ItemId flower;
    std::span<const int> flowers;
};

// A dell: banks on both sides, thick with oaks, the copper in the far bank.
constexpr Step DellRises[] = {{-40, 5}, {-18, 4}, {-14, 3}, {-11, 2}, {-8, 1}, {-6, 0},
                              {7, 1},   {10, 2},  {13, 3},  {17, 4},  {22, 5}};
constexpr int DellTrees[] = {-16, -12, 15, 19, 25};
constexpr int DellFlowers[] = {-4, 4, 5};
// A knoll: the spawn on top and the land falling away, a lone oak, sunflowers, the copper down the slope.
constexpr Step KnollRises[] = {{-40, -7}, {-26, -5}, {-18, -3}, {-12, -2}, {-8, -1}, {-5, 0},
                               {6, -1},   {10, -2},  {14, -3},  {20, -5},  {28, -7}};
constexpr int KnollTrees[] = {-13};
constexpr int KnollFlowers[] = {-7, -5, 5, 7, 9};
// A terrace: flat by the spawn, a ledge up to a copse, and the copper at the ledge's foot.
constexpr Step TerraceRises[] = {{-40, 0}, {8, 1}, {9, 3}, {10, 4}};
constexpr int TerraceTrees[] = {-21, 13, 16, 19, 23, 27};
constexpr int TerraceFlowers[] = {-5, -3, 5};

constexpr Glade Glades[] = {
    {.number = 1,
     .side = 1,
     .rises = DellRises,
     .trees = DellTrees,
     .tallest = 8,
     .outcrop = 12,
     .hedge = GrassWall,
     .hedgeOffsets = {-9, -3},
     .flower = Daybloom,
     .flowers = DellFlowers},
    {.number = 2,
     .side = -1,
     .rises = KnollRises,
     .trees = KnollTrees,
     .tallest = 9,
     .outcrop = 17,
     .hedge = FlowerWall,
     .hedgeOffsets = {-11, -7},
     .flower = Sunflower,
     .flowers = KnollFlowers},
    {.number = 3,
     .side = 1,
     .rises = TerraceRises,
     .trees = TerraceTrees,
     .tallest = 6,
     .outcrop = 6,
     .hedge = FlowerWall,
     .hedgeOffsets = {-15, -7},
     .flower = Daybloom,
     .flowers = TerraceFlowers},
};

const Glade& GladeOf(const Land& land)
{
    for (const Glade& glade : Glades) {
        if (glade.number == land.plan.number)
            return glade;
    }
    throw std::logic_error("a world with a glade has no glade of its own");
}

int RiseAt(const Glade& glade, int offset)
{
    int rise = glade.rises.front().top;
    for (const Step& step : glade.rises) {
        if (offset >= step.x)
            rise = step.top;
    }
    return rise;
}

void ShapeGlade(Land& land)
{
    const Glade& glade = GladeOf(land);
    const int x = land.plan.spawnX;
    const int ground = land.Surface(x);
    std::vector<Step> profile;
    for (int column = x - 40; column <= x + 40; ++column)
        profile.push_back({column, ground + RiseAt(glade, (column - x) * glade.side)});
    FollowProfile(land, profile);
}

void SettleGlade(Land& land, Dice& dice)
{
    const Glade& glade = GladeOf(land);
    const int x = land.plan.spawnX;
    const auto at = [&](int offset) { return x + offset * glade.side; };
    ClaimLawn(land, {x - 40, x + 40}, 9);
    BuryBoulders(land, dice, {x - 34, x + 34});
    LayOutcrop(land, at(glade.outcrop), land.Surface(at(glade.outcrop)) - 1, 4.6f, Stone);
    LayOutcrop(land, at(glade.outcrop + 2), land.Surface(at(glade.outcrop + 2)) - 2, 2.4f, CopperOre);
    for (const int offset : glade.trees)
        PlantTree(land, at(offset), land.Surface(at(offset)) + 1, Tree::Oak,
                  dice.Between(glade.tallest - 3, glade.tallest), &dice);
    const auto [left, right] = std::minmax({at(glade.hedgeOffsets.first), at(glade.hedgeOffsets.last)});
    GrowHedge(land, dice, {left, right}, glade.hedge);
    for (const int offset : glade.flowers)
        Stand(land, at(offset), land.Surface(at(offset)) + 1, glade.flower);
    SowTufts(land, dice, {x - 5, x + 5});
    land.LeaveBare({x - 5, land.Surface(x), x + 5, land.Surface(x) + 20});
}

void SettleTutorialGround(Land& land, Dice& dice)
{
    ClaimLawn(land, {2085, 2215}, 10);
    BuryBoulders(land, dice, {2092, 2130});
    BuryBoulders(land, dice, {2156, 2174});
    BuryBoulders(land, dice, {2194, 2210});

    // The cellar under a platform, where the player learns to climb down and up.
    land.Fill({2134, 951, 2142, 954}, GrayBrick);
    land.Paper({2134, 951, 2142, 954}, WoodWall);
    land.Hollow({2135, 952, 2141, 955}, WoodWall);
    land.Fill({2135, 951, 2141, 951}, Stone);
    PutRow(land, {2135, 2141}, 955, WoodenPlatform);

    land.Hollow({2145, 952, 2147, 953}, GrassWall);
    LayOutcrop(land, 2146, 950, 3.4f, Stone);
    Require(PlantTree(land, 2148, 954, Tree::Oak, 8, nullptr));

    LayOutcrop(land, 2183, 951, 5.4f, Stone);
    LayOutcrop(land, 2183, 952, 3.2f, CopperOre);
    // So that the first holes that a player digs do not show the horizon.
    for (const Area dug : {Area{2143, 948, 2149, 951}, Area{2178, 948, 2188, 952}})
        land.ForEach(dug, [](Cell& cell, int, int) { cell.wall = DirtWall; });

    for (const int x : {2106, 2113, 2130, 2162, 2169, 2197})
        Require(PlantTree(land, x, land.Surface(x) + 1, Tree::Oak, dice.Between(4, 7), &dice));
    GrowHedge(land, dice, {2101, 2116}, FlowerWall);
    GrowHedge(land, dice, {2160, 2174}, GrassWall);
    StandOnSurface(land, Sunflower, {2109, 2165});

    StandOnSurface(land, Daybloom, {2116, 2127, 2158});
    SowTufts(land, dice, {2106, 2133});
    SowTufts(land, dice, {2150, 2195});
    land.LeaveBare({2106, 945, 2195, 990});
}

void SettleProvingGround(Land& land)
{
    ClaimLawn(land, {1965, 2235}, 14);
    // No cave, ore or glowing herb within reach of the scenarios' digging and counting.
    land.Keep({1918, 862, 2215, 960});
    land.Hollow({2111, 937, 2117, 940}, DirtWall);
    Require(PlantTree(land, 2097, 958, Tree::Oak, 9, nullptr));
    StandOnSurface(land, GreenGrass, {2096, 2109, 2111, 2112, 2119, 2121});
    land.LeaveBare({1945, 925, 2235, 1060});

    ClaimLawn(land, {ProvingChest.x - 14, ProvingChest.x + 10}, 5);
    Require(Stand(land, ProvingChest.x, ProvingChest.y, Chest_forest_1));
    land.chests.back().items = {{Torch, 10, 0}, {Wood, 20, 1}, {GoldenCoin, 100, 2}};
    land.LeaveBare({ProvingChest.x - 8, ProvingChest.y - 1, ProvingChest.x + 4, ProvingChest.y + 20});

    // A dry landing in the world's lowest corner.
    const Area corner{2, 6, 20, 19};
    land.Fill(corner, AshBlock);
    land.Clear({6, 10, 16, 15});
    land.Keep(corner);
    land.LeaveBare(corner);
}

} // namespace

void LevelHomestead(Land& land, Dice&)
{
    const int x = land.plan.spawnX;
    switch (land.plan.homestead) {
    case Homestead::Glade: ShapeGlade(land); break;
    case Homestead::TutorialGround: FollowProfile(land, TutorialProfile); break;
    case Homestead::ProvingGround:
        LevelGround(land, {ProvingChest.x - 12, ProvingChest.x + 8}, ProvingChest.y - 1, 40);
        FollowProfile(land, ProvingProfile);
        break;
    }
    land.record.worldSpawnPosition = {x, land.Surface(x) + 1};
}

void SettleHomestead(Land& land, Dice& dice)
{
    switch (land.plan.homestead) {
    case Homestead::Glade: return SettleGlade(land, dice);
    case Homestead::TutorialGround: return SettleTutorialGround(land, dice);
    case Homestead::ProvingGround: return SettleProvingGround(land);
    }
}

} // namespace Quorvale::Bake
