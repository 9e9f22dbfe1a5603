/*
 * Checks that two stored templates still have their ground, trees, chests and water at fixed
 * coordinates. Each test loads one template and compares its spawn point, its surface and a list
 * of rectangles; the second also rules out light sources, ores and walls in a stretch around the
 * spawn point.
 */
#include "catalogue/EnumHelper.h"
#include "worlds/BakedWorld.h"

#include <gtest/gtest.h>

// The cells that the tutorial and the scenarios name by number.
namespace Quorvale::Testing {
namespace {

using enum ItemId;

// Both corners belong to the rectangle, and from is the lower left; a single cell has the two
// alike.
struct Patch {
    Vector2i from;
    Vector2i to;
    ItemId tile;
};

void ExpectPatches(const BakedWorld& world, std::initializer_list<Patch> patches)
{
    for (const auto& [from, to, tile] : patches) {
        for (int y = from.y; y <= to.y; ++y) {
            // Stops at the first wrong cell, so one shifted rectangle does not flood the log. The
            // assertion leaves only this function, and the caller's later checks still run.
            for (int x = from.x; x <= to.x; ++x)
                ASSERT_EQ(EnumName(world.Tile(x, y)), EnumName(tile)) << x << ',' << y;
        }
    }
}

TEST(FixedPlaces, TheTutorialFindsItsCellarTreeStoneAndCopper)
{
    const BakedWorld world(0);
    EXPECT_EQ(world.record.worldSpawnPosition, Vector2i(2120, 956));
    ExpectPatches(world, {
                             {{2135, 955}, {2141, 955}, WoodenPlatform},
                             {{2135, 952}, {2141, 954}, Air},
                             {{2135, 951}, {2141, 951}, Stone},
                             {{2134, 956}, {2144, 975}, Air},
                             {{2148, 955}, {2148, 961}, WoodTreeBlock},
                             {{2146, 951}, {2146, 951}, Stone},
                             {{2146, 952}, {2146, 960}, Air},
                             {{2182, 953}, {2182, 953}, CopperOre},
                         });
    for (int x = 2090; x < 2200; ++x)
        EXPECT_TRUE(std::abs(world.TopSolidRow(x) - 954) <= 3 || world.Tile(x, 955) == WoodenPlatform) << x;
}

TEST(FixedPlaces, TheScenariosFindTheirGround)
{
    const BakedWorld world(666);
    EXPECT_EQ(world.record.worldSpawnPosition, Vector2i(2114, 958));

    // Each pair is the last column of a run and its top row. The first run is 1975 to 2091 at 957,
    // the second 2092 to 2096 at 956; x carries on from one run to the next.
    const std::pair<int, int> profile[] = {{2091, 957}, {2096, 956}, {2097, 957}, {2098, 958}, {2099, 959}, {2102, 960},
                                           {2103, 959}, {2104, 958}, {2120, 957}, {2125, 956}, {2220, 957}};
    for (int x = 1975; const auto& [last, top] : profile) {
        for (; x <= last; ++x) {
            EXPECT_EQ(world.TopSolidRow(x), top) << x;
            EXPECT_EQ(world.At(x, top).brickStyle, BrickStyle::Full) << x;
        }
    }
    ExpectPatches(world, {
                             {{2108, 950}, {2122, 955}, Dirt},
                             {{2114, 938}, {2114, 938}, Air},
                             {{2119, 958}, {2119, 958}, GreenGrass},
                             {{2111, 958}, {2112, 958}, GreenGrass},
                             {{2121, 957}, {2121, 957}, GreenGrass},
                             {{2096, 957}, {2096, 957}, GreenGrass},
                             {{2097, 958}, {2097, 966}, WoodTreeBlock},
                             {{2096, 967}, {2098, 969}, Leaves},
                             {{1975, 958}, {2096, 966}, Air},
                             {{2105, 959}, {2220, 1070}, Air},
                             {{2358, 965}, {2359, 966}, Chest_forest_1},
                             {{2353, 965}, {2356, 970}, Air},
                             {{9, 10}, {12, 14}, Air},
                         });
    // These cells lie right under two of the air patches, so each has a floor.
    EXPECT_TRUE(world.IsSolid(2354, 964) && world.IsSolid(10, 9));
    for (const int x : {222, 4175})
        EXPECT_TRUE(world.At(x, 975).ContainsWater() && world.At(x, 955).ContainsWater()) << x;

    // Scenarios count the particles on screen, so nothing near may burn, glow or sparkle.
    world.ForEachCell([](const TileData& cell, int x, int y) {
        // Only columns 1950 to 2210 from row 896 up matter. Above row 956 and from column 2105 on,
        // a wall is not allowed either.
        if (x < 1950 || x > 2210 || y < 896)
            return;
        EXPECT_FALSE(cell.GetTileSettings().IsLightSource() || EnumHelper::IsOre(cell.tileId)) << x << ',' << y;
        EXPECT_FALSE(y > 956 && x >= 2105 && cell.wallId != Air) << x << ',' << y;
    });
}

} // namespace
} // namespace Quorvale::Testing
