#include "rendering/parallax/GroundLine.h"

#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace Quorvale {
namespace {

class GroundLineTest : public Testing::GameTest {
protected:
    // A bank of dirt over a corner where four chunklets meet, beside the player.
    static constexpr Vector2i Low{2136, 950};
    static constexpr Vector2i High{2151, 965};
    static constexpr Rect View{2130, 957, 30, 20}; // its bottom row is open, but for the bank

    static float FloorOf(int column) { return GroundLine::Of(View).Below(column - 0.4f, column + 0.4f); }
};

// Only cells buried all round are opaque to their edges, up through the chunklets above; where nothing is shown, or
// a hole opens, the line falls.
TEST_F(GroundLineTest, ItRunsOverTheBuriedCellsOfTheMeshesShown)
{
    Fill(Low, High, ItemId::Dirt);
    RunFrames(5);
    for (const int column : {Low.x + 1, 2143, 2144, High.x - 1})
        EXPECT_NEAR(FloorOf(column), High.y - 0.5f, 0.1f) << column;
    // The bank's sides are not buried above the ground.
    EXPECT_EQ(FloorOf(Low.x), GroundLine::Nowhere);
    EXPECT_EQ(FloorOf(View.x + 1), GroundLine::Nowhere);
    // Far below the chunklets that are drawn.
    EXPECT_EQ(GroundLine::Of({2130, 300, 30, 20}).Below(2135, 2145), GroundLine::Nowhere);

    // A hole beside a chunklet's edge: both meshes are new, and the line is as they are from the frame they show.
    GetWorld().UpdateBlock({2143, 962}, {}, ChunkletLayer::Main, true, true, true);
    for (int frame = 0; frame < 5 && FloorOf(2143) > 962; ++frame)
        RunFrames(1);
    for (const int column : {2142, 2143, 2144})
        EXPECT_NEAR(FloorOf(column), 960.5f, 0.1f) << column;
    EXPECT_NEAR(FloorOf(2141), High.y - 0.5f, 0.1f);
}

} // namespace
} // namespace Quorvale
