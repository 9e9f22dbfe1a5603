/*
 * Checks the arithmetic that pushes a body out of the blocks around it, on hand-made blocks with
 * no world behind them. Cells are centred on whole coordinates, so the block at 1 spans 0.5 to
 * 1.5, and the expected corrections follow from that. The tests ask for single sides, for both
 * vertical sides in one pass, and for mere contact.
 */
#include "entities/movement/BoundsChecker.h"

#include <gtest/gtest.h>

namespace Quorvale {
namespace {

using enum BoundsCheckerSide;

// Only stone sets the last member, so a platform is passed with false there.
SurroundingBlock Block(int x, int y, ItemId id = ItemId::Stone)
{
    return {{x, y}, {.tileId = id}, id == ItemId::Stone};
}

// One wide and two high, with its feet at this point.
CollisionBox Body(double x, double y)
{
    return {{x, y + 1}, {0.5, 1}};
}

const BoundsChecker Checker(0.1f);

TEST(BoundsChecker, AWallPushesBackOnceAndOnlyTheFaceThatMeetsIt)
{
    const std::array wall{Block(1, 0), Block(1, 1)};
    const BoundsCorrection hit = Checker.GetCorrection({Right}, Body(0.2, -0.5), wall, {});
    // The body's right side is at 0.2 + 0.5 = 0.7 and the wall's face at 0.5, which leaves -0.2.
    EXPECT_FLOAT_EQ(hit.correction.x, -0.2f);
    EXPECT_EQ(hit.collisionDirection, BoundsCorrection::Right);
    EXPECT_EQ(hit.maximumHeightCollider, Vector2i(1, 1));

    const BoundsCorrection miss = Checker.GetCorrection({Left}, Body(0.2, -0.5), wall, {});
    EXPECT_FALSE(miss.IsCollided());
    EXPECT_TRUE((miss + hit).IsCollided());
}

TEST(BoundsChecker, APlatformCarriesOnlyWhenAskedAndDryCellsStopOnlyASwimmer)
{
    const std::array below{Block(0, 0, ItemId::WoodenPlatform)};
    const auto feet = [&](BoundsRestrictions restrictions) {
        return Checker.GetCorrection({Down}, Body(0, 0.4), below, restrictions);
    };
    // Feet at 0.4 are 0.1 below the platform's top at 0.5. With the water check on, the same tile
    // stops the body because it is not water.
    EXPECT_EQ(feet({}).collided, CollisionType::False);
    EXPECT_FLOAT_EQ(feet({.isCheckPlatform = true}).correctionPlatform.y, 0.1f);
    EXPECT_EQ(feet({.isCheckWater = true}).collided, CollisionType::True);
}

TEST(BoundsChecker, TheHeadAndTheFeetTestedInOnePassAnswerAsTestedApart)
{
    const std::array blocks{Block(0, 0, ItemId::WoodenPlatform), Block(1, 0), Block(0, 2),
                            Block(-1, 2, ItemId::WoodenPlatform)};
    const auto expectSame = [](const BoundsCorrection& together, const BoundsCorrection& apart) {
        EXPECT_EQ(together.correction, apart.correction);
        EXPECT_EQ(together.correctionPlatform, apart.correctionPlatform);
        EXPECT_EQ(together.collided, apart.collided);
        EXPECT_EQ(together.collisionPosition, apart.collisionPosition);
        EXPECT_EQ(together.collisionMaximumHeight, apart.collisionMaximumHeight);
        EXPECT_EQ(together.maximumHeightCollider, apart.maximumHeightCollider);
        EXPECT_EQ(together.collisionDirection, apart.collisionDirection);
        EXPECT_EQ(together.collisionDirectionPlatform, apart.collisionDirectionPlatform);
    };
    for (const bool checkPlatform : {false, true}) {
        for (const CollisionBox& body : {Body(0, 0.4), Body(0.6, 0.45), Body(-1, 0.6), Body(0, 3)}) {
            const auto [head, feet] = Checker.GetVerticalCorrections(body, blocks, checkPlatform);
            expectSame(head, Checker.GetCorrection({Up}, body, blocks, {}));
            expectSame(feet, Checker.GetCorrection({Down}, body, blocks, {.isCheckPlatform = checkPlatform}));
        }
    }
    // Two misses would compare equal as well, so these lines make sure that the bodies above do
    // meet something; the last shows a platform that the head's half of the single pass has to
    // ignore.
    EXPECT_TRUE(Checker.GetVerticalCorrections(Body(0, 0.4), blocks, false).first.IsCollided());
    EXPECT_TRUE(Checker.GetVerticalCorrections(Body(0.6, 0.45), blocks, true).second.IsCollided());
    EXPECT_EQ(Checker.GetCorrection({Up}, Body(-1, 0.6), blocks, {.isCheckPlatform = true}).collided,
              CollisionType::Platform);
}

TEST(BoundsChecker, ContactQueriesTellTouchingFromBeingInside)
{
    const std::array floor{Block(0, 0), Block(3, 0)};
    // Feet at 0.5 lie exactly on the block's top, which counts as contact but not as being inside;
    // at 0.2 they are 0.3 deep.
    EXPECT_EQ(Checker.GetContactBlocks(Body(0, 0.5), floor).size(), 1u);
    EXPECT_TRUE(BoundsChecker::IsThereAnyCollisions(Body(0, 0.5), floor));
    EXPECT_FALSE(BoundsChecker::GetFastCheck(Body(0, 0.5), floor).IsCollided());
    EXPECT_TRUE(BoundsChecker::GetFastCheck(Body(0, 0.2), floor).IsCollided());
}

} // namespace
} // namespace Quorvale
