/*
 * Drives the player controller through taps, holds and joystick calls on a small playground and
 * checks what becomes of cells, stacks and creatures. Tests put blocks or dummies at cells counted
 * from the player, take an item in hand with Wield, act, and then let frames run until the effect
 * is due. Most call the controller directly, while the two on tap length go through the touch
 * input, where the frame rate matters. Much rests on timing, so a change to a use time or to reach
 * can call for new durations or distances here.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "items/drops/DropManager.h"
#include "player/ShowcaseBuilder.h"
#include "player/views/ItemInHandVisualizer.h"
#include "player/views/PlayerGO.h"
#include "rendering/CameraController.h"
#include "support/Hands.h"
#include "support/PlaygroundTest.h"

namespace Quorvale::Testing {
namespace {

// The player's box covers the cells (0, 0) to (1, 2), and its middle is in cell (1, 1).
class PlayerActions : public PlaygroundTest {
protected:
    static void Tap(int x, int y)
    {
        Controller().OnClicked(At(x, y).ToVector2());
        Controller().OnRelease();
    }

    // Leaves the finger down.
    void Press(int x, int y, float seconds)
    {
        // The controller hears of the hold once a frame, at 60 frames a second, so 0.6 seconds are
        // 36 calls. Call OnRelease afterwards where the end of the press matters.
        for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
            Controller().OnHold(At(x, y).ToVector2());
            RunFrames(1);
        }
    }

    // Measures from full health, so a creature must be unhurt when the test begins to count.
    static float Wounds(const ILivingCreature& creature)
    {
        return creature.StatsController().MaxHealth() - creature.StatsController().Health();
    }

    // It neither dies nor is pushed away.
    LivingCreature& Target(int x)
    {
        LivingCreature& zombie = Dummy(EntityId::ZombieForest, x, 0);
        zombie.GetLivingCreatureData() = LivingCreatureData(EntityId::ZombieForest, 1000, 1000);
        return zombie;
    }

    static bool ItemInSight() { return Controller().GetPlayerGO()->ItemInHand().ItemRenderer().Enabled(); }
};

TEST_F(PlayerActions, DiggingTakesItsTimeOnOneCellInReach)
{
    Put({3, 0}, {3, 1}, ItemId::Stone);
    Put(9, 5, ItemId::Stone);
    const float time = PlayerController::MiningSpeed(CellAt(3, 0), *Wield(ItemId::CopperPickaxe));
    std::vector<ItemId> dug;
    Controller().TileDestroyed.Subscribe(Hero(), [&](ItemId id) { dug.push_back(id); });

    // The far cell is held for twice the digging time and must stay, being out of reach. The two
    // near ones then get 0.7 of the time each: together more than enough, but work on one cell
    // does not count for another.
    Press(9, 5, time * 2);
    Press(3, 1, time * 0.7f);
    Press(3, 0, time * 0.7f);
    EXPECT_TRUE(dug.empty());

    // Going on with the same cell adds up: 0.7 and 0.4 make 1.1 of the time needed.
    Press(3, 0, time * 0.4f);
    EXPECT_EQ(dug, std::vector{ItemId::Stone});
    EXPECT_TRUE(RunUntil([] { return Count(ItemId::Stone) == 1; }, 2));
}

TEST_F(PlayerActions, TheDigJoystickCutsATunnelAsHighAsThePlayerAndSparesRopes)
{
    Put({2, 0}, {2, 2}, ItemId::Rope);
    Put({3, 0}, {3, 4}, ItemId::Dirt);
    Wield(ItemId::CopperPickaxe);
    for (int frame = 0; frame < 300; ++frame) {
        Controller().DigJoystick({1, 0});
        RunFrames(1);
    }
    // Rows 0 to 2 are as high as the player and must be open. Row -1 is the floor and rows 3 and 4
    // are dirt above the head, all of which must stay.
    for (int y = -1; y <= 4; ++y)
        EXPECT_EQ(CellAt(3, y).tileId == ItemId::Air, y >= 0 && y <= 2) << y;
    EXPECT_EQ(CellAt(2, 1).tileId, ItemId::Rope);
}

TEST_F(PlayerActions, AHammerTakesOnlyUncoveredWallsAndShapesMadeBlocks)
{
    // Cell 4 has a bare wall, while the wall in cell 5 is covered by a brick.
    Put({4, 0}, {5, 0}, ItemId::StoneWall);
    Put(5, 0, ItemId::GrayBrick);
    Wield(ItemId::WoodenHammer);

    Press(4, 0, 2);
    EXPECT_EQ(CellAt(4, 0).wallId, ItemId::Air);
    // This hold is long enough for one change of shape. The longer one below brings the brick
    // round to a full block again, with the wall behind it untouched throughout.
    Press(5, 0, 0.7f);
    EXPECT_EQ(CellAt(5, 0).brickStyle, BrickStyle::SlopeTopRight);
    Press(5, 0, 2);
    EXPECT_EQ(CellAt(5, 0).brickStyle, BrickStyle::Full);
    EXPECT_EQ(CellAt(5, 0).wallId, ItemId::StoneWall);
}

TEST_F(PlayerActions, BuildingPaysForEveryCellAlsoFromOtherStacks)
{
    const ItemPtr held = Wield(ItemId::Dirt);
    Tap(5, 1);
    EXPECT_EQ(CellAt(5, 1).tileId, ItemId::Air) << "one block cannot bridge the gap to the floor";

    // Three more go to another slot, making four in all. The tap at height 1 also needs a block
    // beneath it to reach the floor, so two are paid and two remain.
    Pack().AddItem(held, 3, OriginOfItem::Generated, 10);
    RunSeconds(1);
    Tap(5, 1);
    EXPECT_EQ(CellAt(5, 1).tileId, ItemId::Dirt);
    EXPECT_EQ(CellAt(5, 0).tileId, ItemId::Dirt);
    EXPECT_EQ(Count(ItemId::Dirt), 2);
}

// A rope placed on a hanging rope lengthens it, so a hold lays one after another; a tap, up to half a second long,
// only one.
TEST_F(PlayerActions, ATapPlacesOneThingAndOnlyAHoldMore)
{
    Put(5, 4, ItemId::Stone);
    const Vector2 under = Hero().GetCameraController()->Cam().WorldToScreenPoint(At(5, 3).ToVector2());
    // The gap under the stone is four cells high, so four ropes are all that the long hold can
    // lay. At 5 frames a second a frame lasts 0.2 seconds, longer than the shortest tap.
    for (const auto& [seconds, placed] : {std::pair{0.1, 1}, {0.3, 1}, {0.45, 1}, {1.5, 4}}) {
        for (const double framesPerSecond : {5.0, 20.0}) {
            Put({5, 0}, {5, 3}, ItemId::Air);
            Wield(ItemId::Rope, 10);
            // Ropes left from earlier rounds are still in the backpack, so what was placed is the
            // difference from a count taken just before the tap.
            const int held = Count(ItemId::Rope);
            Hands::TapAtRate(under, seconds, framesPerSecond);
            EXPECT_EQ(held - Count(ItemId::Rope), placed) << seconds << " s at " << framesPerSecond;
        }
    }
}

// A newly taken block waits its use time, a sixth of a second for dirt: a press that comes sooner and is held into
// the input's long touch places its one block then, and no more before the long press.
TEST_F(PlayerActions, APressBeforeANewlyTakenBlockIsReadyPlacesItOnceItIs)
{
    const Vector2 floor = Hero().GetCameraController()->Cam().WorldToScreenPoint(At(5, 0).ToVector2());
    for (const double framesPerSecond : {20.0, 60.0}) {
        Put(5, 0, ItemId::Air);
        // No frame runs between taking the block and the tap, so the press begins while the block
        // is still waiting. The 0.45 seconds outlast that wait but end before the half second of a
        // long press.
        Hero().TakeItemInHand(Give(ItemId::Dirt, 10));
        const int held = Count(ItemId::Dirt);
        Hands::TapAtRate(floor, 0.45, framesPerSecond);
        EXPECT_EQ(held - Count(ItemId::Dirt), 1) << framesPerSecond << " frames a second";
        EXPECT_EQ(CellAt(5, 0).tileId, ItemId::Dirt) << framesPerSecond << " frames a second";
    }
}

TEST_F(PlayerActions, SomeItemsArePlacedAsSomethingElse)
{
    Wield(ItemId::Ruby);
    Tap(5, 0);
    EXPECT_EQ(CellAt(5, 0).tileId, ItemId::RubyOre);

    // The stone leaves an opening of three cells, rows 0 to 2, and the middle one shows what was
    // placed.
    Put(7, 3, ItemId::Stone);
    Wield(ItemId::WoodenDoorOpened);
    Tap(7, 0);
    EXPECT_EQ(CellAt(7, 1).tileId, ItemId::WoodenDoorClosed);
}

TEST_F(PlayerActions, TheShowcaseLaysDecorationsOutFiveToARow)
{
    ShowcaseBuilder(Hero(), GetMain()).BuildDecos3x2();
    EXPECT_EQ(CellAt(5, 7).tileId, static_cast<ItemId>(4335));
    EXPECT_EQ(CellAt(7, 8).tileDecorId, 5);
}

TEST_F(PlayerActions, ABucketScoopsAndPoursAtAnyDistanceAndIsNeverLost)
{
    // The two stones keep the poured water in cell 15, which lies well beyond the reach of
    // digging.
    Put(14, 0, ItemId::Stone);
    Put(16, 0, ItemId::Stone);
    Wield(ItemId::WaterBucket);
    Tap(15, 0);
    EXPECT_TRUE(CellAt(15, 0).ContainsWater());
    EXPECT_EQ(Count(ItemId::Bucket), 1);

    Wield(ItemId::Bucket);
    // Gives swords until no slot is free, so that the filled bucket has nowhere to go but the
    // ground. The pouring left one empty bucket and Wield added another; filling one of the two
    // leaves the single one counted below.
    while (Give(ItemId::WoodenSword)) {
    }
    Press(15, 0, 0.5f);
    EXPECT_FALSE(CellAt(15, 0).ContainsLiquid());
    EXPECT_EQ(Count(ItemId::Bucket), 1);
    EXPECT_EQ(GetMain().GetDropManager().Items().size(), 1u) << "the full one found no room";
}

TEST_F(PlayerActions, AShallowCellIsToppedUpFromItsNeighbours)
{
    using Shares = std::optional<PlayerController::ScoopShares>;
    // The depths are those of cells 5, 6 and 7, and the scoop is made at the middle one.
    const auto scoop = [](std::array<std::uint8_t, 3> depths) {
        for (int i = 0; i < 3; ++i) {
            const TileData water{.liquidType = LiquidType::Water, .depth = depths[i]};
            GetWorld().UpdateBlock(At(5 + i, 0), water, ChunkletLayer::Liquid, false, false, false);
        }
        return Controller().GetScoopShares(At(6, 0));
    };
    // The middle cell's 100 lacks 28 to make 128. The right neighbour gives all its 20 and the
    // left one the remaining 8 of its 10.
    EXPECT_EQ(scoop({10, 100, 20}), Shares({.right = 20, .left = 8}));
    // A cell without help from its sides can be scooped at 65 but not at 64, which is half of 128.
    EXPECT_EQ(scoop({0, 65, 0}), Shares({.right = 0, .left = 0}));
    EXPECT_EQ(scoop({0, 64, 0}), std::nullopt);
}

TEST_F(PlayerActions, EachMeleeWeaponStrikesOnceOnTheSideItPointsTo)
{
    for (const ItemId id : {ItemId::WoodenSword, ItemId::WoodenShortsword, ItemId::WoodenSpear}) {
        for (const int side : {1, -1}) {
            // The tap on one side sets the direction, and the creature on the other side must go
            // unhurt. Damage equal to one blow, after time enough for the whole swing, also rules
            // out a second hit in the same swing.
            LivingCreature& ahead = Target(2 * side);
            LivingCreature& behind = Target(-3 * side);
            const ItemPtr weapon = Wield(id);
            Tap(6 * side, 1);
            RunSeconds(0.7f);
            EXPECT_EQ(Wounds(ahead), weapon->Properties().Damage()) << EnumName(id) << side;
            EXPECT_EQ(Wounds(behind), 0) << EnumName(id) << side;
            // Clears the field, or the next weapon would also meet this round's creatures.
            ahead.Dispose();
            behind.Dispose();
        }
    }
}

TEST_F(PlayerActions, ASwingCutsGrassButDoesNotPassAWallNorOutlastItsItem)
{
    LivingCreature& zombie = Target(3);
    Wield(ItemId::WoodenSword);
    Tap(6, 1);
    // The item leaves the hand before a frame has run, and the swing must end with it.
    Hero().TakeItemInHand(nullptr);
    RunSeconds(0.7f);
    EXPECT_EQ(Wounds(zombie), 0);

    // The stones stand between the player and the zombie at 3, and the grass grows on the open
    // side, so one tap each way tests both.
    Put({2, 0}, {2, 4}, ItemId::Stone);
    Put(-1, 0, ItemId::GreenGrass);
    Wield(ItemId::WoodenSword);
    for (const int x : {6, -6}) {
        Tap(x, 1);
        RunSeconds(0.7f);
    }
    EXPECT_EQ(Wounds(zombie), 0);
    EXPECT_EQ(CellAt(-1, 0).tileId, ItemId::Air);
}

TEST_F(PlayerActions, ShotsAndThrowsUseUpOneMissileAUseTime)
{
    LivingCreature& zombie = Target(6);
    Wield(ItemId::WoodenBow);
    EXPECT_FALSE(Controller().CanAttack());
    Give(ItemId::WoodenArrow, 5);
    // The hold reports 36 frames, yet two of the five arrows are gone: the use time sets the pace,
    // not the number of calls.
    Press(6, 2, 0.6f);
    EXPECT_EQ(Count(ItemId::WoodenArrow), 3);
    EXPECT_GT(Wounds(zombie), 0);

    Wield(ItemId::Shuriken);
    Tap(-9, 6);
    EXPECT_EQ(Count(ItemId::Shuriken), 0);
}

TEST_F(PlayerActions, OnlyAThrownItemPlaysAThrowAndAMeleeWeaponCannotShoot)
{
    PlayerGO& view = *Controller().GetPlayerGO();
    // Two frames let the animator take up a change before layer 1, which carries the arms, is
    // read.
    const auto armsClip = [&] {
        RunFrames(2);
        return view.ModelAnimator().CurrentState(1).clip;
    };
    const std::string resting(armsClip());
    for (const ItemId bowOrCannon : {ItemId::WoodenBow, ItemId::SnowballCannon}) {
        view.Shoot(ItemSet::GetItem(bowOrCannon).get(), 30);
        EXPECT_EQ(armsClip(), resting) << EnumName(bowOrCannon);
    }
    EXPECT_THROW(view.Shoot(ItemSet::GetItem(ItemId::WoodenSword).get(), 0), std::out_of_range);
    // A shot without an item takes the throwing clip, whereas a melee weapon is refused with an
    // exception.
    view.Shoot(nullptr, 0);
    EXPECT_EQ(armsClip(), "throw");
}

TEST_F(PlayerActions, ABoomerangMustComeBackOrBeLostBeforeTheNextThrow)
{
    Wield(ItemId::WoodenBoomerang);
    EXPECT_TRUE(Controller().ThrowProjectile({1, 0}));
    RunSeconds(0.6f);
    EXPECT_FALSE(Controller().ThrowProjectile({1, 0}));
    // Asks again every time the condition is tested, and the first success is itself a new throw.
    // That second boomerang is in the air when the player is teleported.
    EXPECT_TRUE(RunUntil([] { return Controller().ThrowProjectile({1, 0}); }, 2));

    Hero().Teleport(At(0, 0));
    // After the first throw the same wait was too short for a return, so success here shows that
    // the teleport has freed the boomerang.
    RunSeconds(0.6f);
    EXPECT_TRUE(Controller().ThrowProjectile({1, 0}));
    EXPECT_EQ(Count(ItemId::WoodenBoomerang), 1);
}

TEST_F(PlayerActions, ATapOnAVillagerTalksInsteadOfBuilding)
{
    Dummy(EntityId::Guide, 5, 0);
    int talks = 0;
    Controller().NpcTapped.Subscribe(Hero(), [&](ILivingCreature&) { ++talks; });
    Wield(ItemId::StoneWall);
    Tap(5, 0);
    EXPECT_EQ(talks, 1);
    // The one wall is still there, so the tap was not spent on building as well.
    EXPECT_EQ(Count(ItemId::StoneWall), 1);
}

TEST_F(PlayerActions, AnItemIsInSightUntilItsSwingEndsButATorchAlwaysAndBurnsOutOfWater)
{
    Wield(ItemId::Torch);
    EXPECT_TRUE(ItemInSight());
    EXPECT_EQ(Hero().LightIntensity(), 1);

    const float swing = Wield(ItemId::WoodenSword)->Properties().UseSeconds();
    EXPECT_FALSE(ItemInSight());
    // Let go after 1.2 swings, the player is in the second one and has to finish it. Half a swing
    // later, at 1.7, the sword still shows; at 2.2 it is gone.
    Press(5, 1, swing * 1.2f);
    Controller().OnRelease();
    RunSeconds(swing * 0.5f);
    EXPECT_TRUE(ItemInSight());
    RunSeconds(swing * 0.5f);
    EXPECT_FALSE(ItemInSight());

    Wield(ItemId::Torch);
    // Stones on both sides hold the water around the player's feet, where the torch gives 0.4 of
    // light instead of 1.
    Put(-1, 0, ItemId::Stone);
    Put(2, 0, ItemId::Stone);
    Put({0, 0}, {1, 0}, ItemId::Water);
    RunSeconds(0.2f);
    EXPECT_EQ(Hero().LightIntensity(), 0.4f);
}

} // namespace
} // namespace Quorvale::Testing
