/*
 * Plays through doors, campfires, chests and cobwebs on a stage world and checks the cells,
 * entities and player effects that result. Ground stone lies at row -1 and rows count upward, so
 * things built at row 0 stand on it. Tests lay cells with Put or Build, move the player with
 * StandAt and find entities by cell. Entities() asks the running game anew at each call, which
 * lets one check serve both after an unload and after a restart.
 */
#include "catalogue/ItemSet.h"
#include "core/Helper.h"
#include "creatures/effects/IEffectManager.h"
#include "items/CobwebManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "support/StageTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {
namespace {

using enum ItemId;

class TileEntities : public StageTest {
protected:
    static TileEntityManager& Entities() { return GetMain().GetTileEntityManager(); }
    static bool IsCozy() { return GetPlayer().GetEffectManager().HasEffect(BuffId::CozyFire); }

    static std::shared_ptr<Door> BuildDoor(int x)
    {
        // The door fills rows 0 to 2, so this stone at row 3 is the lintel above it; once it is
        // gone, an open door cannot close.
        Put(x, 3, Stone);
        EXPECT_TRUE(Build(x, 0, WoodenDoorClosed));
        return Entities().GetDoor(At(x, 0), WoodenDoorClosed);
    }
};

TEST_F(TileEntities, ADoorOpensAwayFromThePlayerOrTowardsThemWhenBlocked)
{
    const auto door = BuildDoor(0);
    // The cases share one door, each starting from the state the last one left: at -3 it swings
    // right to column 1, and at 3 it must have shut before 2 swings it left to -1. The reach
    // differs by side: -3 opens the door, 3 does not.
    for (auto [playerAt, swungTo] : {std::pair{-4, 0}, {-3, 1}, {3, 0}, {2, -1}, {5, 0}}) {
        StandAt(playerAt);
        EXPECT_EQ(door->IsClosed(), swungTo == 0) << playerAt;
        EXPECT_EQ(CellAt(swungTo, 2).tileId, swungTo == 0 ? WoodenDoorClosed : WoodenDoorOpened) << playerAt;
    }
    // Fills the middle row of the left column, where a player on the right would send the door, so
    // it has to open towards them into column 1.
    Put(-1, 1, Stone);
    StandAt(2);
    EXPECT_EQ(CellAt(1, 0).tileId, WoodenDoorOpened);
}

TEST_F(TileEntities, ADoorThatCannotCloseStaysOpenAndWhole)
{
    const auto door = BuildDoor(0);
    StandAt(0);
    door->Close(MoveDirection::Left);
    EXPECT_FALSE(door->IsClosed());

    // Opposite corners of the open door, (0, 0) and (-1, 2), are checked below to show that
    // neither column was lost.
    Put(0, 3, Air);
    StandAt(8);
    EXPECT_FALSE(door->IsClosed());
    EXPECT_EQ(CellAt(0, 0).tileId, WoodenDoorOpened);
    EXPECT_EQ(CellAt(-1, 2).tileDecorId, 5);
}

TEST_F(TileEntities, TheLastCampfireInReachTakesItsWarmthWithIt)
{
    ASSERT_TRUE(Build(0, 0, ItemId::Campfire));
    EXPECT_TRUE(IsCozy());
    // Built at (0, 0) but found at (2, 1): a cell other than the one it was built on leads to the
    // same fire.
    const auto fire = Entities().GetCampfire(At(2, 1), ItemId::Campfire);
    EXPECT_TRUE(fire->CanHealingAtPosition(At(50, -43)));
    EXPECT_FALSE(fire->CanHealingAtPosition(At(51, 0)));

    ASSERT_TRUE(Build(3, 0, ItemId::Campfire));
    Dig(2, 1);
    EXPECT_FALSE(fire->IsBurning());
    EXPECT_TRUE(IsCozy());
    Dig(3, 0);
    EXPECT_FALSE(IsCozy());
}

TEST_F(TileEntities, KeepTheirStateThroughUnloadingAndARestart)
{
    ASSERT_TRUE(Build(5, 0, Chest_snow_1));
    ASSERT_TRUE(Build(10, 0, ItemId::Campfire));
    BuildDoor(0);
    StandAt(-2);
    // Once the chunk is saved, only the chest's own change can mark it again.
    GetWorld().Save();
    RunFrames(5);
    // Slot 20 of 36, so 35 slots stay empty, and the rubies must come back in that same slot.
    Entities().GetChest(At(5, 0), Chest_snow_1)->AddItem(ItemSet::GetItem(Ruby), 12, OriginOfItem::Backpack, 20);

    const auto expectAllAsItWas = [](const char* after) {
        SCOPED_TRACE(after);
        const auto chest = Entities().GetChest(At(5, 0), Chest_snow_1);
        EXPECT_EQ(std::ranges::count(chest->Items(), ItemPtr()), 35);
        EXPECT_EQ(chest->GetItemCount(Ruby), 12);
        EXPECT_TRUE(chest->Items()[20]);
        EXPECT_FALSE(Entities().GetDoor(At(0, 0), WoodenDoorOpened)->IsClosed());
        EXPECT_TRUE(Entities().GetCampfire(At(10, 0), ItemId::Campfire)->IsBurning());
    };
    const Vector1i column = Helper::WorldToChunkPosition(Origin);
    GetWorld().DestroyChunk(column);
    EXPECT_TRUE(Entities().GetTileEntitiesByChunkPos(column).empty());
    EXPECT_FALSE(IsCozy());
    GetWorld().CreateChunk(column);
    // The chunk may not be there yet when CreateChunk returns, so frames run until it is.
    ASSERT_TRUE(RunUntil([&] { return GetWorld().GetChunk(column) != nullptr; }, 1));
    expectAllAsItWas("unloading");

    RestartGame();
    EnterWorld();
    expectAllAsItWas("a restart");
    EXPECT_EQ(Pack().GetItemCount(CopperPickaxe), 1);
    EXPECT_EQ(Pack().GetItemCount(WoodenSword), 1);
}

TEST_F(TileEntities, ALostChestIsMadeAnewAndNothingElseTakesItsPlace)
{
    EXPECT_FALSE(Entities().GetChestManager().RegisterEntity(std::make_shared<Door>(At(0, 0), WoodenDoorClosed, true)));
    // No chest was built here, so GetChest makes one and logs the loss instead of returning null.
    // The place is then taken, and registering another chest there fails.
    const auto chest = Entities().GetChest(At(0, 0), Chest_forest_1);
    ASSERT_NE(chest, nullptr);
    EXPECT_THAT(errors.Take(),
                testing::IsSupersetOf({testing::HasSubstr("not a chest"), testing::HasSubstr("Сундук-потеряшка!")}));
    EXPECT_FALSE(Entities().RegisterTileEntity(Chest_hell_1, At(0, 0)));
    EXPECT_TRUE(chest->Lock(GetPlayer()));
    EXPECT_FALSE(chest->Lock(GetPlayer()));
}

TEST_F(TileEntities, ACobwebTearsAtTheNinetyFirstPassButABlockNever)
{
    Put(0, 0, Cobweb);
    for (int pass = 1; pass <= 91; ++pass) {
        // Checked before each pass, so the web has to hold through 90 passes and go on the 91st.
        // The ground stone gets the same 91 and stays.
        ASSERT_EQ(CellAt(0, 0).tileId, Cobweb) << pass;
        GetMain().GetCobwebManager().MovementInCobweb(At(0, 0));
        GetMain().GetCobwebManager().MovementInCobweb(At(0, -1));
    }
    EXPECT_EQ(CellAt(0, 0).tileId, Air);
    EXPECT_EQ(CellAt(0, -1).tileId, Stone);
}

} // namespace
} // namespace Quorvale::Testing
