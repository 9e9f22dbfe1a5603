/*
 * Plays short scenes of digging, building and attacking in a new world, then reads back tiles,
 * walls and item counts. Items land in slots in the order they are given, so swapping two Give
 * calls changes what FirstGift and SecondGift put in hand. Near counts from where the player
 * stands at the time of the call, so the same offset names another cell after a walk. Refusals are
 * tested too, through the bool that Dig and Build answer.
 */
#include "catalogue/TileSet.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/IBuildManager.h"

namespace Quorvale::Tests {
namespace {

// A cell holds its tile and its wall separately, so it is bare only when both are Air; the two
// messages tell which one was left.
void CheckCellIsBare(Vector2i cell)
{
    Check(TileAt(cell) == ItemId::Air, "No Air1");
    Check(CellAt(cell).wallId == ItemId::Air, "No Air2");
}

SCENARIO(BuildTest_PlayerDestroyBlock)
{
    constexpr Vector2i Tuft{2109, 958};
    co_await CreateWorld();
    // Dig answers false on an empty cell, so it is tried only when something stands there.
    if (TileAt(Tuft) != ItemId::Air)
        Check(Dig(Tuft), "Destroy failed");
    Check(TileAt(Tuft) == ItemId::Air, "Failed to destroy tile");
    co_await Finish();
}

SCENARIO(BuildTest_PlayerStoneBuild)
{
    co_await CreateWorld();
    Give(ItemId::Stone, 100);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build Failed");
    Check(TileAt(Near(5, 0)) == ItemId::Stone, "No Stone");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BuildFlowerOnFlower)
{
    co_await CreateWorld();
    Give(ItemId::Daybloom, 10);
    Check(Dig(Near(5, 0)), "Destroy failed");
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build failed 1");
    Check(!Build(Near(5, 1)), "Build not failed 2");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BuildInSamePlace)
{
    co_await CreateWorld();
    Give(ItemId::Wood, 100);
    Give(ItemId::WoodWall, 100);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build failed 1");
    // The second try must fail and cost nothing: 100 pieces less the one placed leaves 99.
    Check(!Build(Near(5, 0)), "Build didn't fail 1");
    Check(Count(ItemId::Wood) == 99, "Wrong amount of wood");

    co_await SelectSlot(SecondGift);
    Check(Build(Near(6, 0)), "Build failed 2");
    Check(!Build(Near(6, 0)), "Build didn't fail 2");
    Check(Count(ItemId::WoodWall) == 99, "Wrong amount of woodwall");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BuildOnBigTile)
{
    co_await CreateWorld();
    Give(ItemId::Chest_forest_1, 10);
    Give(ItemId::Stone, 10);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build failed 1");
    co_await SelectSlot(SecondGift);
    // The chest was aimed at (5, 0), so the refusal has to come from its reaching the cell one
    // right and one up of that.
    Check(!Build(Near(6, 1)), "Build not failed 2");
    co_await Finish();
}

SCENARIO(DoneBugsTest_ChairRotation)
{
    co_await CreateWorld();
    Give(ItemId::WoodenChair, 2);
    co_await WalkTo(Leftwards, Near(-2, 0));
    co_await Sleep(2);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(-1, 0), MoveDirection::Left), "Build Failed_1");
    Check(Build(Near(3, 0)), "Build Failed_2");
    // Only the difference matters, not which way either chair faces. Near is asked again here, so
    // the player must not move between the builds and this check.
    Check(CellAt(Near(-1, 0)).faceDirection != CellAt(Near(3, 0)).faceDirection, "Wrong Face Direction");
    co_await Finish();
}

SCENARIO(DoneBugsTest_DestroyBlockUnderTiles)
{
    co_await CreateWorld();
    Give(ItemId::Daybloom, 10);
    Give(ItemId::Workbench, 10);
    Check(Dig(Near(5, 0)), "Destroy failed");
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build failed 1");
    co_await SelectSlot(SecondGift);
    Check(Build(Near(-1, 0), MoveDirection::Left), "Build failed 2");

    co_await SelectSlot(PickaxeSlot);
    Check(Dig(Near(5, -1)), "Destroy failed");
    // The workbench was built leftwards from (-1, 0) and covers (-2, 0) too. Digging away the
    // support under one half has to clear both.
    Check(Dig(Near(-1, -1)), "Destroy failed");
    Check(TileAt(Near(5, 0)) == ItemId::Air, "Daybloom");
    Check(TileAt(Near(-1, 0)) == ItemId::Air, "Workbench 1");
    Check(TileAt(Near(-2, 0)) == ItemId::Air, "Workbench 2");
    co_await Finish();
}

SCENARIO(DoneBugsTest_DestroyTreeLeaves)
{
    constexpr Vector2i Hilltop{2100, 961};
    constexpr Vector2i Leaves{2098, 967};
    constexpr Vector2i Trunk{2097, 966};
    co_await CreateWorld();
    co_await WalkTo(Leftwards, Hilltop);
    Check(TileAt(Leaves) == ItemId::Leaves, "leaves.TileId != ItemId.Leaves");
    // Leaves cannot be dug by themselves, but must go with the trunk cell, which lies one left and
    // one down of them.
    Check(!Dig(Leaves, 100), "Destroy true");
    Check(TileAt(Trunk) == ItemId::WoodTreeBlock, "tree.TileId != ItemId.Wood");
    Check(Dig(Trunk, 100), "Destroy false");
    Check(TileAt(Leaves) == ItemId::Air, "leaves.TileId != ItemId.Air");
    Check(TileAt(Trunk) == ItemId::Air, "tree.TileId != ItemId.Air");
    co_await Finish(2);
}

SCENARIO(MainMechanicTest_DestroyFlowerWithSword)
{
    co_await CreateWorld();
    // Kept before the walk, since Near(5, 0) means a cell farther right afterwards. Walking three
    // of the five cells brings the flower within the sword's swing.
    const Vector2i flower = Near(5, 0);
    Give(ItemId::Fireblossom, 10);
    Check(Dig(flower));
    co_await Sleep(1);
    co_await SelectSlot(FirstGift);
    Check(Build(flower), "didn't build");
    co_await WalkTo(Rightwards, Near(3, 0));
    co_await Sleep(1);

    co_await SelectSlot(SwordSlot);
    Controller().ProcessAttack(Rightwards, Near(3, 0).ToVector2());
    co_await Sleep(1);
    Check(TileAt(flower) != ItemId::Fireblossom, "Fireblossom");
    co_await Finish();
}

SCENARIO(MainMechanicTest_Hammer)
{
    constexpr int Stock = 10;
    co_await CreateWorld();
    const Vector2i cell = Near(5, 0);
    Give(ItemId::StoneWall, Stock);
    Give(ItemId::Stone, Stock);
    Check(Dig(cell), "didn't Destroy1");
    co_await Sleep(1);
    CheckCellIsBare(cell);

    co_await SelectSlot(FirstGift);
    Check(Build(cell), "didn't Build_1");
    co_await Sleep(1);
    co_await SelectSlot(HammerSlot);
    Check(Dig(cell), "didn't Destroy2");
    CheckCellIsBare(cell);

    // A block shields the wall behind it.
    co_await SelectSlot(FirstGift);
    Check(Build(cell), "didn't Build_3");
    co_await Sleep(1);
    co_await SelectSlot(SecondGift);
    Check(Build(cell), "didn't Build_2");
    co_await Sleep(1);
    co_await SelectSlot(HammerSlot);
    // Stone now stands in the same cell as the wall, so the hammer gets nothing until the pickaxe
    // has taken the stone away.
    Check(!Dig(cell), "didn't Destroy3");
    co_await SelectSlot(PickaxeSlot);
    Check(Dig(cell), "didn't Destroy4");
    co_await SelectSlot(HammerSlot);
    Check(Dig(cell), "didn't Destroy5");

    co_await Walk(Rightwards, 1);
    // Two walls were placed and two broken, so once the walk has gathered the drops the count is
    // 10 - 2 + 2 = 10.
    Check(Count(ItemId::StoneWall) == Stock, "wrong amount of stonewalls");
    co_await Finish();
}

SCENARIO(MainMechanicTest_Pickaxe)
{
    co_await CreateWorld();
    Check(Dig(Near(5, 0)), "didn't Destroy");
    co_await Sleep(1);
    CheckCellIsBare(Near(5, 0));
    co_await SelectSlot(PickaxeSlot);
    Check(!Dig(Near(5, 0)), "Destroyed");
    co_await Finish();
}

SCENARIO(MainMechanicTest_Pot)
{
    co_await CreateWorld();
    const std::array pot{Near(-3, 0), Near(-2, 0), Near(-3, 1), Near(-2, 1)};
    // The array runs lower left, lower right, upper left, upper right, so its first two entries
    // are the bottom row.
    for (int column = 0; column < 2; ++column)
        Check(Dig(pot[column]), fmt::format("Destroy failed_{}", column));
    GetMain().GetBuildManager().Build(&GetPlayer(), MoveDirection::Right, pot[0],
                                      TileSet::GetTile(ItemId::Pot_forest_2), true, true, false);
    for (const Vector2i cell : pot)
        Check(TileAt(cell) == ItemId::Pot_forest_2, fmt::format("Build failed_{}", cell.x - pot[0].x));

    Controller().ProcessAttack(Leftwards, Near(-2, 0).ToVector2());
    co_await Sleep(1);
    for (const Vector2i cell : pot)
        Check(TileAt(cell) == ItemId::Air, "The pot is not broken");
    co_await Walk(Leftwards, 1);
    co_await Sleep(1);
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
