/*
 * Asks the world questions about painted cells: whether a box fits, where the nearest space is,
 * whether one cell sees another and where a ray ends. Nothing is built or dug here; the tests
 * compare answers with known cells, and edges of the loaded world count as obstacles or as the end
 * of a ray.
 */
#include "player/IPlayer.h"
#include "world/WorldTest.h"

namespace Quorvale::Testing {
namespace {

using Queries = WorldTest;

TEST_F(Queries, BoxesMindBlocksLiquidsAndTheEndOfTheLoadedWorld)
{
    Paint({"....", "#~..", "###."});
    const IWorld& world = GetWorld();
    EXPECT_TRUE(world.CanFit(At(1, 1), {2, 2}));
    EXPECT_FALSE(world.CanFit(At(0, 1), {2, 2}));
    // With true, false the box needs liquid throughout: the water cell alone fits, but not
    // together with the air above it. With false, true any liquid in the box rules it out.
    EXPECT_TRUE(world.CanFit(At(1, 1), {1, 1}, true, false));
    EXPECT_FALSE(world.CanFit(At(1, 1), {1, 2}, true, false));
    EXPECT_FALSE(world.CanFit(At(1, 1), {2, 2}, false, true));
    EXPECT_FALSE(world.CanFit({world.Chunks().back()->WorldPos().x + 31, Origin.y}, {2, 1}));
    EXPECT_FALSE(world.CanFit({Origin.x, 1183}, {1, 2}));

    EXPECT_TRUE(world.CanBuild(At(2, 1), {2, 1}, ChunkletLayer::Main, false));
    // The last argument asks for ground under the full width, and the cell below (3, 1) is empty.
    EXPECT_FALSE(world.CanBuild(At(2, 1), {2, 1}, ChunkletLayer::Main, true));

    EXPECT_EQ(world.FindNearestEmptySpace(At(1, 0), {1, 1}, 3), At(1, 1));
    EXPECT_EQ(world.FindNearestEmptySpace(At(0, 0), {1, 1}, 3), At(0, -1));
    // With a range of 0 the start comes back although it is a block, so the result is not proof of
    // a free cell.
    EXPECT_EQ(world.FindNearestEmptySpace(At(0, 0), {1, 1}, 0), At(0, 0));
}

TEST_F(Queries, SightDoesNotSlipThroughCorners)
{
    // Sight goes from the lower left cell to the upper right one. On a square the line runs
    // exactly through corners, and a block on either side of a corner closes it. A block in the
    // start cell does not matter, but one in the target cell does.
    const std::pair<Picture, bool> cases[] = {
        {{"...", "...", "..."}, true}, {{"...", "...", ".#."}, false}, {{"...", "#..", "..."}, false},
        {{"#..", "...", "#.#"}, true}, {{"..#", "...", "..."}, false}, {{"...", ".^.", "..."}, false},
        {{"#...", "...#"}, true},      {{".#..", "...."}, false},      {{"#.", "..", "..", "..", ".#"}, true},
    };
    for (const auto& [picture, visible] : cases) {
        Paint(picture);
        const Vector2i corner = At(static_cast<int>(picture[0].size()) - 1, static_cast<int>(picture.size()) - 1);
        EXPECT_EQ(GetWorld().CanSeeTarget(Origin, corner, 10), visible) << testing::PrintToString(picture);
    }
    EXPECT_FALSE(GetWorld().CanSeeTarget(At(0, 9), At(3, 9), 2.5f));
}

TEST_F(Queries, RaysEndAtABlockATargetOrTheWorldsEdge)
{
    Paint({"....#"});
    const Vector2i above = GetPlayer().CurrentPosWorld() + Vector2i(0, 20);
    const std::tuple<Vector2i, Vector2, Vector2i> cases[] = {
        {Origin, {3, 0}, At(4, 0)},
        {Origin, {0, 1}, {Origin.x, 1184}},
        {Origin, {-1, 0}, {GetWorld().Chunks().front()->WorldPos().x - 1, Origin.y}},
        {Origin, {0, 0}, Origin},
        {above, {0, -1}, {above.x, static_cast<int>(GetPlayer().GetBounds().Max().y)}},
    };
    for (const auto& [from, direction, hit] : cases) {
        EXPECT_EQ(GetWorld().FindCollisionPoint(from.ToVector2() + Vector2(0.1f, 0), direction, &GetPlayer()), hit);
        EXPECT_EQ(GetWorld().FindCollisionPoint(from, {0.1f, 0}, direction, &GetPlayer()), hit);
    }
}

// The line keeps the start's offset within its cell: from 0.3 to the right of a cell's middle, a diagonal runs past the
// block above the start and through the cell to its right.
TEST_F(Queries, ALineFromAPointInsideACellWalksFromThatPoint)
{
    Paint({"..#", "#..", "..."});
    // From 0.3, the line enters the column to the right at y 0.2 and passes (1, 0), (1, 1) and (2,
    // 1) before the block at (2, 2). From the middle it meets the corner of (0, 1) and stops
    // there.
    EXPECT_EQ(GetWorld().FindCollisionPoint(Origin, {0.3f, 0}, {1, 1}, nullptr), At(2, 2));
    EXPECT_EQ(GetWorld().FindCollisionPoint(Origin, {0, 0}, {1, 1}, nullptr), At(0, 1));
}

} // namespace
} // namespace Quorvale::Testing
