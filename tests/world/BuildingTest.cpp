/*
 * Builds and digs in the running game's world and compares small pictures of cells, one character
 * per cell, before and after. The fixture's Check paints a picture at Origin, lets a build or dig
 * act on one cell and reads the area back. The longer tests add what a picture cannot show, such
 * as entities, dropped items, spawn records and liquid depths. The last row of a picture is y 0
 * and rows count upwards from it, so {0, 2} in a picture of three rows lies in the row written
 * first.
 */
#include "catalogue/ItemSet.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "world/WorldData.h"
#include "world/WorldTest.h"

namespace Quorvale::Testing {
namespace {

class Building : public WorldTest {
protected:
    struct Case {
        std::string_view name;
        Picture before;
        Vector2i cell;
        Picture after;
    };

    static TileEntityManager& TileEntities() { return GetMain().GetTileEntityManager(); }

    // The return value of act is held against the pictures: where before and after are equal, act
    // has to answer false. An area of 8 by 8 is blanked first, so a case that paints beyond it
    // would leave cells behind for the next.
    template <class Act>
    static void Check(std::initializer_list<Case> cases, Act act)
    {
        for (const Case& c : cases) {
            Paint(Picture(8, "........"));
            Paint(c.before);
            EXPECT_EQ(act(Origin + c.cell), c.before != c.after) << c.name;
            EXPECT_EQ(Look(c.after), c.after) << c.name;
        }
    }
};

TEST_F(Building, ABlockNeedsSupportAndFillsTheGapToIt)
{
    // The stone at {1, 1} touches the block at {0, 0} just diagonally, so {1, 0} is filled as
    // well; from two away, the cell at y 1 is filled in the same way. Lava in that gap, or a
    // distance of three, makes the build fail.
    Check({{"beside a block", {"#.."}, {1, 0}, {"##."}},
           {"before a wall", {".w."}, {1, 0}, {".#."}},
           {"at a corner", {"..", "#."}, {1, 1}, {".#", "##"}},
           {"two away", {".", ".", "#"}, {0, 2}, {"#", "#", "#"}},
           {"not over lava", {".", "^", "#"}, {0, 2}, {".", "^", "#"}},
           {"not in open air", {"#..."}, {3, 0}, {"#..."}},
           {"not on a block", {"#s"}, {1, 0}, {"#s"}},
           {"pushing water out", {"#~"}, {1, 0}, {"##"}}},
          [](Vector2i cell) { return Build(ItemId::Stone, cell); });
    // This reads the cell that the last case left behind, so the water case has to stay at the end
    // of the list.
    EXPECT_FALSE(GetWorld().GetTileData(At(1, 0)).ContainsLiquid());
}

TEST_F(Building, DiggingBringsDownWhatDependsOnTheBlock)
{
    // A torch that loses its block moves to another support if it has one: with {1, 0} dug, T
    // becomes > on the block to its right, and with {0, 1} dug, < becomes T on the block below.
    // Vines hang from above, so digging the block under them changes nothing for them.
    Check({{"a plant", {"m", "#"}, {0, 0}, {".", "."}},
           {"but not sand", {"s", "#"}, {0, 0}, {"s", "."}},
           {"vines", {"#", "v", "v"}, {0, 2}, {".", ".", "."}},
           {"but not from below", {"#", "v", "#"}, {0, 0}, {"#", "v", "."}},
           {"a torch", {"T", "#"}, {0, 0}, {".", "."}},
           {"unless a block beside it takes it", {".T#", ".#."}, {1, 0}, {".>#", "..."}},
           {"or one below", {"#<", ".#"}, {0, 1}, {".T", ".#"}},
           {"or a wall", {"t", "#"}, {0, 0}, {"t", "."}},
           {"a torch held elsewhere stays", {"#<", ".#"}, {1, 0}, {"#<", ".."}},
           {"a tree, from the cut up",
            {".LLL.", ".LLL.", ".LLL.", "..1..", "86457", "..0..", "..#.."},
            {2, 2},
            {".....", ".....", ".....", ".....", ".....", "..0..", "..#.."}},
           {"a tree guards its ground", {"0", "#"}, {0, 0}, {"0", "#"}},
           {"bedrock", {"B"}, {0, 0}, {"B"}},
           {"air", {"."}, {0, 0}, {"."}}},
          [](Vector2i cell) { return Dig(cell); });
    EXPECT_EQ(Dropped(ItemId::Torch), 1);
    // The cut at {2, 2} removes six cells besides those marked L: 8, 6, 4, 5, 7 and the 1 above
    // them.
    EXPECT_GE(Dropped(ItemId::Wood), 6);

    const Vector2i unloaded(5, 500);
    EXPECT_FALSE(Dig(unloaded));
    EXPECT_FALSE(GetWorld().UpdateBlock(unloaded, {}, ChunkletLayer::Main, true, false, true));
}

TEST_F(Building, ANaturalWallComesOffOnlyFromItsEdge)
{
    Check({{"enclosed", {".w.", "www", ".w."}, {1, 1}, {".w.", "www", ".w."}},
           {"at the edge", {"...", "www", ".w."}, {1, 1}, {"...", "w.w", ".w."}},
           {"behind something", {"t"}, {0, 0}, {"t"}}},
          [](Vector2i cell) { return Dig(cell, ChunkletLayer::Wall); });

    Paint({".w.", "www", ".w."});
    // A wall marked as generated by a player is exempt from the edge rule and comes off with its
    // four neighbours still in place.
    Put(At(1, 1), {.wallId = ItemId::WoodWall, .isGeneratedByPlayer = 2});
    EXPECT_TRUE(Dig(At(1, 1), ChunkletLayer::Wall));
}

TEST_F(Building, AChestLevelsItsGroundAndStaysWhileItHoldsAnything)
{
    Paint({"..", "..", "##"});
    ASSERT_TRUE(Rules().UpdateBrickStyle(nullptr, At(1, 0), BrickStyle::HalfBrick));
    ASSERT_TRUE(Build(ItemId::Chest_forest_1, At(0, 1)));
    EXPECT_EQ(GetWorld().GetTileData(At(1, 0)).brickStyle, BrickStyle::Full);

    const auto chest = TileEntities().GetChest(At(0, 1), ItemId::Chest_forest_1);
    chest->AddItem(ItemSet::GetItemClone(ItemId::Torch, 1), 1, OriginOfItem::Chest);
    // The chest was built at (0, 1) and this is its opposite corner. While an item is inside,
    // neither the chest nor the ground under it can be dug.
    EXPECT_FALSE(Dig(At(1, 2)));
    EXPECT_FALSE(Dig(At(1, 0)));

    chest->RemoveItem(chest->Items()[0], 1, true);
    EXPECT_TRUE(Dig(At(1, 2)));
    // Look takes the size of the area from its argument, not the contents, so a blank picture
    // serves to show an empty row above intact ground.
    EXPECT_EQ(Look({"..", ".."}), (Picture{"..", "##"}));
    EXPECT_EQ(TileEntities().GetChestManager().GetEntity(At(0, 1)), nullptr);
    EXPECT_EQ(Dropped(ItemId::Chest_forest_1), 1);
}

TEST_F(Building, ADoorBuiltCloseByStartsOpenOnItsFreeSide)
{
    const Picture doorway{".#.", "...", "...", "..#", "###"};
    Paint(doorway);
    ASSERT_TRUE(Build(ItemId::WoodenDoorClosed, At(1, 1), MoveDirection::Right, &GetPlayer()));
    EXPECT_EQ(Look(doorway), (Picture{".#.", ".D.", ".D.", ".D#", "###"}));
    EXPECT_TRUE(Dig(At(1, 4))); // the lintel
    EXPECT_EQ(TileEntities().GetDoorManager().GetEntity(At(1, 1)), nullptr);

    Paint(doorway);
    // With the player this close on the left, the door is open as soon as it is built. The block
    // at (2, 1) closes the right side, so the door swings left and covers x 0 and 1, yet its
    // entity is still found at (1, 1).
    GetPlayer().SetTrPosition(At(-1, 1).ToVector2() - Vector2(0.4f, 0));
    GetPlayer().ForceUpdateCurrentPosition();
    ASSERT_TRUE(Build(ItemId::WoodenDoorClosed, At(1, 1), MoveDirection::Right, &GetPlayer()));
    EXPECT_EQ(Look(doorway), (Picture{".#.", "dd.", "dd.", "dd#", "###"}));
    EXPECT_FALSE(TileEntities().GetDoor(At(1, 1), ItemId::WoodenDoorOpened)->IsClosed());
}

TEST_F(Building, ACampfiresEntityGoesWithItWhereverItsBuilderStood)
{
    const auto campfires = [&] { return TileEntities().GetCampfireManager().Entities(); };
    // The generated world may already hold campfires, so the new one is looked up at the index
    // after them and the count must return to this number.
    const std::size_t inTheWild = campfires().size();
    for (const auto& [facing, x] : {std::pair{MoveDirection::Right, 0}, {MoveDirection::Left, 2}}) {
        Paint({"...", "...", "###"});
        EXPECT_FALSE(Build(ItemId::Campfire, At(x, 1), facing));
        ASSERT_TRUE(Build(ItemId::Campfire, At(x, 1), facing, &GetPlayer()));
        EXPECT_EQ(campfires().at(inTheWild)->WorldPos(), At(1, 1));
        EXPECT_TRUE(Dig(At(2 - x, 2)));
        EXPECT_EQ(campfires().size(), inTheWild);
    }
}

TEST_F(Building, NoBlockGoesWhereSomeoneStands)
{
    const Vector2i feet = GetPlayer().CurrentPosWorld();
    EXPECT_FALSE(Build(ItemId::Stone, feet));
    EXPECT_TRUE(Rules().Build(nullptr, MoveDirection::Right, feet, {.tileId = ItemId::Stone}, true, true, true));
    GetWorld().ClearSpawnPosition(GetPlayer(), feet);
    EXPECT_EQ(GetWorld().GetTileData(feet).tileId, ItemId::Air);
}

TEST_F(Building, BreakingABedSendsItsSleeperBackToTheWorldsSpawn)
{
    Paint({"####"});
    ASSERT_TRUE(Build(ItemId::Bed, At(0, 1)));
    WorldData& record = GetWorld().GetWorldData();
    record.GetSpawnInfo(GetPlayer().PlayerId()).respawnPosition = At(0, 1);
    // The bed was built at (0, 1), which is also the stored respawn position; breaking it at
    // another of its cells must reset that position too.
    ASSERT_TRUE(Dig(At(2, 1)));
    EXPECT_EQ(record.GetSpawnInfo(GetPlayer().PlayerId()).respawnPosition, record.worldSpawnPosition);
}

TEST_F(Building, HellstoneBleedsLavaOnlyWhenAPlayerDigsItInTheUnderworld)
{
    const Vector2i deep(Origin.x, 100);
    for (const auto& [cell, digger, depth] :
         {std::tuple<Vector2i, IPlayer*, int>{deep, &GetPlayer(), 64}, {deep, nullptr, 0}, {Origin, &GetPlayer(), 0}}) {
        // The cell above is emptied because what stands on a block can keep it from being dug, as
        // a tree does.
        Put(cell + Vector2i::Up, {});
        Put(cell, {.tileId = ItemId::Hellstone});
        ASSERT_TRUE(Dig(cell, ChunkletLayer::Main, digger));
        const TileData left = GetWorld().GetTileData(cell);
        EXPECT_EQ(left.ContainsLava() ? left.depth : 0, depth);
    }
}

TEST_F(Building, ScoopingNeverTakesMoreThanThereIs)
{
    Paint({"~~~"});
    // With a depth of just 10, the left cell has little to give and must end empty, while the
    // right one still holds 100.
    Put(At(0, 0), {.liquidType = LiquidType::Water, .depth = 10});
    ASSERT_TRUE(Rules().ScoopLiquid(nullptr, At(1, 0), 28, 20, true));
    EXPECT_EQ(Look({"..."}), Picture{"..~"});
    EXPECT_EQ(GetWorld().GetTileData(At(2, 0)).depth, 100);
    EXPECT_FALSE(Rules().ScoopLiquid(nullptr, At(1, 0), 0, 20, true));
}

} // namespace
} // namespace Quorvale::Testing
