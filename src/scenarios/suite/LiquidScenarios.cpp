/*
 * Scenarios for water and lava: pouring, scooping, flowing, and what the liquids do to drops,
 * leaves, trees, mobs and the player. Build pours when the slot in hand holds a bucket, so the
 * order of Give and SelectSlot decides which liquid is used. Liquids spread over time, so most
 * checks come after a Sleep, and a check made without one looks at the state before the flow has
 * moved on. StartWithLava and StartWithPuddle set up the common beginnings.
 */
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// In a new world, with buckets of lava in hand.
Routine StartWithLava(int buckets)
{
    co_await CreateWorld();
    Give(ItemId::LavaBucket, buckets);
    co_await SelectSlot(FirstGift);
}

// In a new world, with one bucket of ten poured into a hole at (5, -1).
Routine StartWithPuddle()
{
    co_await CreateWorld();
    Give(ItemId::WaterBucket, 10);
    // Dug before the bucket is selected, with what a new world puts in the player's hand.
    // Scenarios that dig after holding something else go back to PickaxeSlot first.
    Check(Dig(Near(5, -1)), "Destroy failed");
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, -1)), "Build failed");
    co_await Sleep(1);
    Check(CellAt(Near(5, -1)).ContainsLiquid(), "no liquid");
}

SCENARIO(DoneBugsTest_BuildWaterIn1Block)
{
    co_await StartWithPuddle();
    Check(!Build(Near(5, -1)));
    // Ten were given and the puddle took one, so 9 shows that the refused second pour cost
    // nothing.
    Check(Count(ItemId::WaterBucket) == 9, "Wrong amount of water buckets");
    co_await Finish();
}

SCENARIO(MainMechanicTest_BucketScoop)
{
    co_await StartWithPuddle();
    co_await SelectSlot(SecondGift); // the bucket that pouring left
    float holdTime = LongHold;
    Controller().Scoop(Near(5, -1), holdTime, true);
    Check(!CellAt(Near(5, -1)).ContainsLiquid(), "liquid");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BuildWaterOutOfDigRange)
{
    co_await CreateWorld();
    Give(ItemId::LavaBucket, 10);
    Give(ItemId::WaterBucket, 10);
    // Shows that digging is refused at a distance of 20, while both pours below succeed at least
    // that far away: the digging limit does not hold for buckets.
    Check(!Dig(Near(0, -20)));
    co_await SelectSlot(FirstGift);
    Check(Build(Near(20, 20)));
    co_await SelectSlot(SecondGift);
    Check(Build(Near(20, 20)));
    co_await Finish(2);
}

// Water that was still flowing when the world was left flows on.
SCENARIO(DoneBugsTest_WaterAfterReenter)
{
    co_await CreateWorld();
    const Vector2i source = Near(-2, -2);
    const Vector2i dam = Near(-1, -2);
    const Vector2i sump = Near(3, -3);
    Give(ItemId::WaterBucket, 10);
    // Digs a trench from x = -2 to x = 3 at y = -2, leaving out the dam at i = 1. The sump lies
    // one cell below the far end, i = 5, so water let out of the source cell runs down into it.
    for (int i = 0; i < 6; ++i) {
        if (const Vector2i cell = source + Vector2i(i, 0); cell != dam)
            Check(Dig(cell), fmt::format("destroy failed_{}", i));
    }
    Check(Dig(sump), "destroy failed_5");
    co_await SelectSlot(FirstGift);
    Check(Build(source, MoveDirection::Left), "Water Build failed");
    Check(CellAt(source).ContainsLiquid(), "no water");

    co_await SelectSlot(PickaxeSlot);
    Check(Dig(dam), "block destroy failed");
    // Checked with no wait after the dam is opened, so the water is still at the source when the
    // world is left. The flow to the sump must then take place after the return.
    Check(CellAt(source).ContainsLiquid(), "no water_1");
    co_await ReenterWorld();
    co_await Sleep(2);
    Check(!CellAt(Near(-2, -2)).ContainsLiquid(), "water_1");
    Check(CellAt(Near(3, -3)).ContainsLiquid(), "no water_3");
    co_await Finish(2);
}

SCENARIO(DoneBugsTest_TorchLightInWater)
{
    co_await CreateWorld();
    // Measured before the torch is in hand, as the base for both comparisons: brighter with the
    // torch held, and back to exactly this value in the water.
    const float unlit = GetPlayer().LightIntensity();
    Give(ItemId::Torch);
    Give(ItemId::WaterBucket, 100);
    co_await MakePool(SecondGift);
    co_await SelectSlot(FirstGift);
    Log::Info("i1 {}, i2 {}", unlit, GetPlayer().LightIntensity());
    Check(unlit < GetPlayer().LightIntensity(), "wrong light");

    co_await Walk(Rightwards, 0.55f);
    co_await Sleep(2);
    Check(GetPlayer().LightIntensity() == unlit, "player.GetLightRadius() != lightRadius");
    co_await Finish(2);
}

// Only has to come through without an error, as the lava's chunk is unloaded.
SCENARIO(DoneBugsTest_GoAwayFromLava)
{
    co_await StartWithLava(1);
    Build(Near(16, 0));
    co_await Walk(Leftwards, 15);
    co_await Finish();
}

SCENARIO(DoneBugsTest_LavaDestroyDrop)
{
    co_await StartWithLava(2);
    Check(Build(Near(10, 0)), "Build Failed");
    Check(DroppedItems().empty(), "Drop");
    co_await SelectSlot(PickaxeSlot);
    Check(Dig(Near(5, -1)), "Destroy failed_1");
    co_await Sleep(1);
    // The dirt has to be seen lying there first, otherwise the empty list at the end could simply
    // mean that nothing was dropped.
    Check(std::ranges::count(DroppedItems(), ItemId::Dirt) > 0, "i > 0");
    Check(Dig(Near(6, -1)), "Destroy failed_2");
    co_await Sleep(2);
    Check(DroppedItems().empty(), "Drop");
    co_await Finish();
}

SCENARIO(DoneBugsTest_LavaDestroysLeaves)
{
    constexpr Vector2i RightLeaves{2098, 969};
    constexpr Vector2i LeftLeaves{2096, 969};
    co_await CreateWorld();
    Give(ItemId::LavaBucket, 20);
    co_await Walk(Leftwards, 1);
    Check(Dig({2098, 958}), "Destroy Failed 1");
    Check(Dig({2098, 957}), "Destroy Failed 2");
    Check(Dig({2096, 957}), "Destroy Failed 3");

    co_await SelectSlot(FirstGift);
    // The lava is poured into the leaves' own cells and Build must accept it, yet both cells must
    // still read as Leaves after the waits.
    Check(Build(RightLeaves, MoveDirection::Left), "Build Failed 1");
    co_await Sleep(1);
    Check(Build(LeftLeaves, MoveDirection::Left), "Build Failed 2");
    co_await Sleep(1);
    Check(TileAt(RightLeaves) == ItemId::Leaves, "No Leaves 1");
    Check(TileAt(LeftLeaves) == ItemId::Leaves, "No Leaves 2");
    co_await Finish();
}

SCENARIO(DoneBugsTest_LavaKillsMobs)
{
    co_await StartWithLava(1);
    Build(Near(10, 0));
    // Gives the lava time to spread from x = 10 before the cow appears at x = 8.
    co_await Sleep(3);
    Spawn(EntityId::Cow, Near(8, 5));
    // Finding the cow right after spawning proves that it existed, so its absence two seconds
    // later means that it died.
    Check(FindNearby(EntityBehavior::Peaceful, EntityId::Cow), "cow = null");
    co_await Sleep(2);
    Check(!FindNearby(EntityBehavior::Peaceful, EntityId::Cow), "cow != null");
    co_await Finish();
}

SCENARIO(MainMechanicTest_HitByLavaDamage)
{
    co_await StartWithLava(10);
    // Noted before the walk, since being back on this cell is the sign of a respawn.
    const Vector2i spawnPosition = Here();
    Check(Build(Near(10, 1)), "Build failed");
    co_await Walk(Rightwards, 1);
    co_await Sleep(10);
    Check(Here() == spawnPosition, "Fail"); // burnt, and raised again
    co_await Finish();
}

SCENARIO(MainMechanicTest_TreeDestroyByLava)
{
    co_await StartWithLava(10);
    // Makes sure that the world has a trunk here, so that a failure after the lava is not mistaken
    // for a tree that never stood there.
    Check(TileAt(Near(-17, 0)) == ItemId::WoodTreeBlock, "No tree1");
    Check(Build(Near(-18, 0), MoveDirection::Left), "Build failed");
    co_await Sleep(2);
    Check(TileAt(Near(-17, 0)) == ItemId::WoodTreeBlock, "No tree2");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
