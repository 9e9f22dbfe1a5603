/*
 * Steers the player and some creatures through tiles placed by hand and checks where they end up.
 * Steer holds an input for some seconds, and its result is read as the highest point reached;
 * Place gives the body's lower left corner, compared with Standing, its height at rest on the
 * ground. Tests on MovementAtRate run at 15, 30 and 60 frames a second, since a longer step moves
 * further at once and could skip a tile. Letting go between presses matters, because holding Up
 * jumps only once.
 */
#include "catalogue/TileSettings.h"
#include "core/Helper.h"
#include "creatures/effects/IEffectManager.h"
#include "entities/EntitySettings.h"
#include "support/PlaygroundTest.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"

#include <algorithm>
#include <random>
#include <string_view>

namespace Quorvale::Testing {
namespace {

constexpr Vector2 Rest{0, 0}, Left{-1, 0}, Right{1, 0}, Up{0, 1}, Down{0, -1};

class Movement : public PlaygroundTest {
protected:
    static MovementController& Body() { return Controller().GetMovementController(); }
    static SurroundingController& Around() { return Controller().GetSurroundingController(); }
    static const MovementSettings& Gait() { return Hero().Settings().movement; }

    // Three deep, from column 3 to 10, between banks.
    void MakePool(ItemId liquid)
    {
        // Each Put replaces what the one before left: a stone block, a hollow in it, then the
        // liquid, so that stone remains at both sides and below.
        Put({2, -6}, {11, -1}, ItemId::Stone);
        Put({3, -5}, {10, -1}, ItemId::Air);
        Put({3, -5}, {10, -1}, liquid);
    }

    // Stone walls and a roof, with ledges, a platform, a rope, a half brick and a puddle inside.
    void MakeObstacleCourse()
    {
        Put({-12, 0}, {-12, 12}, ItemId::Stone);
        Put({12, 0}, {12, 12}, ItemId::Stone);
        Put({-12, 12}, {12, 12}, ItemId::Stone);
        Put({4, 0}, {5, 1}, ItemId::Stone);
        Put({-11, 5}, {-8, 5}, ItemId::Stone);
        Put({6, 7}, {9, 7}, ItemId::WoodenPlatform);
        Put({-4, 2}, {-4, 11}, ItemId::Rope);
        Put({6, 0}, {11, 1}, ItemId::Water);
        Put(-7, 0, ItemId::GrayBrick);
        GetMain().GetBuildManager().UpdateBrickStyle(nullptr, At(-7, 0), BrickStyle::HalfBrick);
    }

    static bool InsideCourse(const IEntity& entity)
    {
        // The place is the lower left corner and far the upper right one. Sideways there is no
        // slack beyond the walls' faces at 11.5.
        const Vector2 place = PlaceOf(entity);
        const Vector2 far = place + entity.Settings().size;
        // A step may dip into the floor or the roof; the next one takes it out again.
        return place.x >= -11.5f && far.x <= 11.5f && place.y > -1.1f && far.y < 12.1f;
    }
};

class MovementAtRate : public Movement, public testing::WithParamInterface<int> {
protected:
    // Set in the constructor, so the test's body already starts with this step length.
    MovementAtRate() { frameTime = 1.0 / GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(FramesASecond, MovementAtRate, testing::Values(15, 30, 60));

TEST_P(MovementAtRate, WalksAtItsSpeedAndStopsAtAWallTooHighToClimb)
{
    Put({12, 0}, {12, 9}, ItemId::Stone);
    Steer(Right, 1);
    EXPECT_NEAR(Place().x, Gait().walkSpeed, 0.05f);

    Steer(Right, 1);
    // The face of column 12 is at 11.5, and the body stops 0.05 short of it.
    EXPECT_NEAR(Place().x + Hero().Settings().size.x, 11.45f, 0.01f);
    EXPECT_NEAR(Place().y, Standing, 0.001f);
}

TEST_P(MovementAtRate, JumpsItsSetHeightOnceWhileUpIsHeld)
{
    const float height = Steer(Up, 1.5f) - Standing;
    EXPECT_GE(height, Gait().jumpHeight);
    EXPECT_LE(height, Gait().jumpHeight + 0.6f);
    // Up is still held after landing, and the body must stay down.
    EXPECT_NEAR(Steer(Up, 1), Standing, 0.001f);

    Put({-1, 4}, {2, 4}, ItemId::Stone);
    Steer(Rest, 0.2f);
    EXPECT_LT(Steer(Up, 1) + Hero().Settings().size.y, 4.05f) << "under a roof";
}

TEST_P(MovementAtRate, StepsUpLedgesAsHighAsItCanJump)
{
    for (const int height : {1, 3, 5, 6}) {
        for (const int side : {1, -1}) {
            // Each ledge starts at column 3 and buries the lower one before it. One of height 3
            // fills rows 0 to 2 and should leave the body 3 higher; one above the jump height
            // should leave it on the floor.
            const Vector2i min(side > 0 ? 3 : -HalfWidth, 0), max(side > 0 ? HalfWidth : -3, height - 1);
            Put(min, max, ItemId::Stone);
            MoveTo(0, 0);
            Steer({side, 0}, 1.4f);
            Steer(Rest, 0.6f);
            EXPECT_NEAR(Place().y - Standing, height <= Gait().jumpHeight ? height : 0, 0.01f)
                << height << " to side " << side;
        }
    }
}

// A wider or faster player would run across before it had sunk far enough to meet the far wall.
TEST_P(MovementAtRate, DropsIntoAShaftTwoWideFromAnyRunUp)
{
    Put({-4, -6}, {-1, -1}, ItemId::Stone);
    Put({-3, -5}, {-2, -1}, ItemId::Air);
    // Starting points 0.01 apart, up to 0.14, shift where the frames' steps fall over the shaft,
    // so that no single lucky alignment decides the result.
    for (int runUp = 0; runUp < 15; ++runUp) {
        MoveTo(0, 0);
        Hero().SetTrPosition(Hero().TrPosition() + Vector2(0.01f * static_cast<float>(runUp), 0));
        Steer(Left, 0.6f);
        Steer(Rest, 0.6f);
        EXPECT_EQ(Hero().CurrentPosWorld(), At(-3, -5)) << runUp;
    }
}

TEST_P(MovementAtRate, JumpsUpThroughAPlatformStandsOnItAndDropsDown)
{
    Put({-2, 3}, {3, 3}, ItemId::WoodenPlatform);
    Steer(Up, 0.2f);
    Steer(Rest, 1.5f);
    EXPECT_NEAR(Place().y, 4 + Standing, 0.001f);
    EXPECT_TRUE(Body().IsGrounded());

    Steer(Down, 0.4f);
    Steer(Rest, 1);
    EXPECT_NEAR(Place().y, Standing, 0.001f);
}

TEST_P(MovementAtRate, SinksSlowlySwimsUpAndClimbsTheBank)
{
    MakePool(ItemId::Water);
    Steer(Right, 0.6f);
    Steer(Rest, 0.6f);
    const float before = Place().y;
    Steer(Rest, 0.2f);
    EXPECT_LE(before - Place().y, Gait().sinkingWaterSpeed * 0.21f);

    Steer(Rest, 2);
    EXPECT_NEAR(Place().y, -5 + Standing, 0.001f);
    EXPECT_TRUE(Around().IsUnderWater());

    // Up and right together: the swimmer has to rise from the bed and get over the bank at column
    // 11.
    Steer({1, 1}, 1.6f);
    Steer(Rest, 1.5f);
    EXPECT_GT(Place().x, 10.5f);
    EXPECT_NEAR(Place().y, Standing, 0.001f);
    EXPECT_FALSE(Around().IsInWater());
}

TEST_P(MovementAtRate, ClimbsARopeHangsAtItsTopAndJumpsOffAfterLettingGo)
{
    Put({1, 0}, {1, 14}, ItemId::Rope);
    Steer(Up, 2);
    Steer(Rest, 1);
    ASSERT_TRUE(Body().IsOnRope());
    EXPECT_NEAR(Place().x, 0.05f, 0.01f);
    EXPECT_EQ(Hero().CurrentPosWorld(), At(0, 12));

    // Up held on the rope only climbs and then hangs at the top; pressed anew after a rest, it
    // jumps.
    EXPECT_GT(Steer(Up, 0.6f), 16);
    EXPECT_FALSE(Body().IsOnRope());
}

TEST_P(MovementAtRate, RandomInputNeverTakesThePlayerThroughAWallOrAFloor)
{
    MakeObstacleCourse();
    Hero().SetImmortality(true);
    // The seed is the frame rate, so each rate plays its own sequence and plays it again on the
    // next run.
    std::mt19937 random(GetParam());
    const auto axis = [&] { return static_cast<float>(random() % 3) - 1; };

    Vector2 axes = Rest;
    int framesStill = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        if (random() % 8 == 0)
            axes = {axis(), axis()};
        if (random() % 150 == 0)
            Controller().KnockBack({axis(), axis()}, 1 + static_cast<float>(random() % 12));
        // As any change of a tile nearby would.
        if (random() % 2 == 0)
            Around().UpdateTile(Hero().CurrentPosWorld());
        Steer(axes, static_cast<float>(frameTime));
        ASSERT_TRUE(InsideCourse(Hero())) << "frame " << frame << " at " << Place().x << ", " << Place().y;
        // Frames in which a knock has switched the body off count as still too, so one that never
        // gets control back is caught as well. The input is drawn anew about every eighth frame,
        // which makes 200 still ones in a row a sign of being stuck.
        framesStill = Body().Enabled() && Body().IsMoving() ? 0 : framesStill + 1;
        ASSERT_LT(framesStill, 200) << "stuck at " << Place().x << ", " << Place().y;
    }
}

TEST_P(MovementAtRate, RandomInputNeverTakesACreatureThroughAWallOrAFloor)
{
    MakeObstacleCourse();
    // The bat starts in the air and the piranha in the puddle, which begins at column 6; the same
    // axes steer them all.
    const std::array creatures{&Dummy(EntityId::ZombieForest, 0, 0), &Dummy(EntityId::Rabbit, 0, 0),
                               &Dummy(EntityId::BatForest, 0, 4), &Dummy(EntityId::Piranha, 8, 0)};
    std::mt19937 random(GetParam());
    const auto axis = [&] { return static_cast<float>(random() % 3) - 1; };

    Vector2 axes = Rest;
    for (int frame = 0; frame < 2000; ++frame) {
        if (random() % 15 == 0)
            axes = {axis(), axis()};
        application->Step(frameTime);
        for (LivingCreature* creature : creatures) {
            LivingCreatureController& controller = creature->GetLivingCreatureController();
            if (random() % 150 == 0)
                controller.KnockBack({axis(), axis()}, 1 + static_cast<float>(random() % 12));
            controller.Move({.position = creature->TrPosition(), .horizontalInput = axes.x, .verticalInput = axes.y});
            ASSERT_TRUE(InsideCourse(*creature)) << EnumName(creature->GetEntityId()) << " in frame " << frame;
        }
    }
}

TEST_P(MovementAtRate, AThinFloorStopsALongFall)
{
    Hero().SetImmortality(true);
    // From row 170 the body gets fast enough to cover much distance in one step; ending at
    // Standing shows that the floor was not skipped. Immortality keeps the landing from killing
    // the player.
    Hero().Teleport(At(0, 170));
    Steer(Rest, 4);
    EXPECT_NEAR(Place().y, Standing, 0.001f);
}

// High up a float is too coarse to tell resting on a block from hovering over it.
TEST_F(Movement, AStandingBodyStaysPerfectlyStill)
{
    Put({-1, 99}, {2, 99}, ItemId::Stone);
    MoveTo(0, 100);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(Body().IsGrounded() && !Body().IsMoving()) << frame;
    }
}

TEST_F(Movement, AHalfBrickKeepsCarryingThePlayerWhenTilesChangeNearby)
{
    for (int x = -1; x <= 2; ++x) {
        Put(x, -1, ItemId::GrayBrick);
        GetMain().GetBuildManager().UpdateBrickStyle(nullptr, At(x, -1), BrickStyle::HalfBrick);
    }
    RunSeconds(0.5f);
    // The rope changes a tile near the player, and the body must not be lifted to the top of a
    // full block, half a cell higher.
    Put(2, 1, ItemId::Rope);
    RunSeconds(0.5f);
    EXPECT_NEAR(Place().y, Standing - 0.5f, 0.001f);
}

TEST_F(Movement, ThePlayerCanWalkOutOfABlockThatAppearsInItsFeet)
{
    // The stone fills the row in which the player stands, so the walk begins inside a block.
    Put({0, 0}, {1, 0}, ItemId::Stone);
    Steer(Right, 1);
    EXPECT_GT(Place().x, 5);
}

TEST_F(Movement, AWebSlowsThePlayerUntilItTears)
{
    Put({3, 0}, {3, 2}, ItemId::Cobweb);
    Steer(Right, 0.4f);
    ASSERT_TRUE(Around().IsInCobweb());
    const float caught = Place().x;
    // Caught, it creeps less than 0.1 in 0.2 seconds; the longer push tears the web, whose cell
    // turns to Air.
    Steer(Right, 0.2f);
    EXPECT_LT(Place().x - caught, 0.1f);

    Steer(Right, 2.5f);
    EXPECT_GT(Place().x, 6);
    EXPECT_EQ(CellAt(3, 1).tileId, ItemId::Air);
}

TEST_F(Movement, TurningOnARopeSwingsToItsOtherSideAndItsLowerEndLetsGo)
{
    Put({1, 6}, {1, 14}, ItemId::Rope);
    Steer(Up, 0.6f);
    Steer(Rest, 0.2f);
    ASSERT_TRUE(Body().IsOnRope());

    // A tap this short only turns the player round, which swings it to 0.55 while it keeps hold.
    Steer(Left, 0.02f);
    Steer(Rest, 0.2f);
    EXPECT_NEAR(Place().x, 0.55f, 0.01f);
    EXPECT_TRUE(Body().IsOnRope());

    Steer(Down, 1.5f);
    EXPECT_FALSE(Body().IsOnRope());
    EXPECT_NEAR(Place().y, Standing, 0.001f);
}

TEST_F(Movement, TheRingGivesOneMoreJumpInTheAir)
{
    Hero().GetAccessory()->EquipAccessory(Give(ItemId::DoubleJumpRingCommon), false);
    float highest = 0;
    for (int press = 0; press < 3; ++press) {
        highest = std::max(highest, Steer(Up, press == 0 ? 0.5f : 0.35f));
        Steer(Rest, 0.05f);
    }
    // The first jump counts in full and the ring's adds 1 / 2.25 of it, about 0.44. There are
    // three presses, so a third jump would overshoot the bound.
    EXPECT_NEAR(highest - Standing, (Gait().jumpHeight + 0.4f) * (1 + 1 / 2.25f), 0.5f);
}

// Its picture of the cells around it follows the world, which a chunk leaves and enters whole, whether or not anything
// has been drawn of it yet.
TEST_F(Movement, ABodyAtAChunksBorderSeesTheChunkBesideItGoAndComeBackAtOnce)
{
    const Vector1i chunk = Helper::WorldToChunkPosition(At(0, 0));
    const Vector1i beside = chunk + -Constants::ChunkSizeX;
    // Stands in the chunk's first column, so the cell down to the left belongs to the chunk beside
    // it.
    StandAt(chunk.x - At(0, 0).x);
    const Vector2i floor = Hero().CurrentPosWorld() + Vector2i(-1, -1);
    const auto seen = [&] {
        const auto blocks = Around().CollisionBlocks();
        const auto block = std::ranges::find(blocks, floor, &SurroundingBlock::position);
        return block == blocks.end() ? "nothing" : EnumName(block->tileData.tileId);
    };
    ASSERT_EQ(seen(), "Stone");

    GetWorld().DestroyChunk(beside);
    // Read with no frame in between, as is the read inside the callback below: the picture must
    // change together with the world.
    EXPECT_EQ(seen(), "Void");

    std::string_view seenOnArrival;
    bool arrived = false;
    GetWorld().CreateChunk(beside, [&](IChunk* created) {
        arrived = created != nullptr;
        seenOnArrival = seen();
    });
    ASSERT_TRUE(RunUntil([&] { return arrived; }, 5));
    EXPECT_EQ(seenOnArrival, "Stone");
}

TEST_F(Movement, LavaHurtsTwiceASecondAndHellstoneBurnsOnlyWhileTouched)
{
    IEffectManager& effects = Hero().GetEffectManager();
    Put({-6, -1}, {-3, -1}, ItemId::Hellstone);
    MoveTo(-5, 0);
    EXPECT_TRUE(effects.HasEffect(BuffId::Burning));
    MoveTo(0, 0);
    EXPECT_FALSE(effects.HasEffect(BuffId::Burning));

    int hits = 0;
    // Burning may hurt as well, so only hits of the Lava type are counted.
    Stats().DamageReceived.Subscribe(Hero(), [&](auto*, DamageType type, bool) { hits += type == DamageType::Lava; });
    MakePool(ItemId::Lava);
    MoveTo(5, -5);
    RunSeconds(0.5f);
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(effects.HasEffect(BuffId::OnFire));
}

} // namespace
} // namespace Quorvale::Testing
