/*
 * Moves a player past columns, cobwebs, walls and platforms in a new world and checks where it
 * ends up or what it leaves behind. The scenarios enter through CreateWorld, place tiles with
 * Build or PlaceWeb, and leave through Finish. Target cells are worked out before the player
 * moves, because Near counts from wherever it stands at the call.
 */
#include "catalogue/TileSet.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/IBuildManager.h"

namespace Quorvale::Tests {
namespace {

bool PlaceWeb(Vector2i cell)
{
    // Goes to the build manager and not through the player's controller, so it works in a scenario
    // that gives the player no cobweb.
    return GetMain().GetBuildManager().Build(&GetPlayer(), MoveDirection::Right, cell, TileSet::GetTile(ItemId::Cobweb),
                                             true, true, false);
}

// A column grows by a block after each crossing, until it is one higher than a jump.
SCENARIO(MainMechanicTest_AutoJump)
{
    co_await CreateWorld();
    Give(ItemId::Stone, 100);
    const Vector2i column = Near(5, 0);
    const float jumpHeight = GetPlayer().GetMovementBaseData().jumpHeight;
    co_await SelectSlot(FirstGift);
    for (int row = 0; row < jumpHeight + 1; ++row) {
        Check(Build(column + Vector2i(0, row)));
        const int heading = row % 2 == 0 ? 1 : -1;
        co_await Walk(heading > 0 ? Rightwards : Leftwards, 1);
        co_await Sleep(0.5f);
        // Positive once the player is past the column in the direction it walked: two cells left
        // of it after walking left gives -2 * -1 = 2. With a jumpHeight of 3, rows 0 to 2 must be
        // crossed and row 3, a column of four blocks, must not. Singling out that last row needs a
        // whole jumpHeight.
        const int beyond = (Here().x - column.x) * heading;
        Check(row == jumpHeight ? beyond < 0 : beyond > 0, fmt::format("Wrong position{}", row));
    }
    co_await Finish();
}

SCENARIO(MainMechanicTest_Cobweb)
{
    co_await CreateWorld();
    Give(ItemId::Cobweb);
    co_await SelectSlot(FirstGift);
    const Vector2i web = Near(5, 0);
    Check(Build(web));
    co_await Walk(Rightwards, 2);
    // Walking into the web has to take it out of its cell and put it back in the backpack.
    Check(Count(ItemId::Cobweb) == 1, "wrong cobweb count");
    Check(TileAt(web) == ItemId::Air, "Cobweb");
    co_await Finish();
}

SCENARIO(MainMechanicTest_CobwebJump)
{
    co_await CreateWorld();
    for (int row = 0; row < 6; ++row)
        Check(PlaceWeb(Near(-2, row)), fmt::format("Build failed {}", row));
    const Vector2i web = Near(0, 5);
    Check(PlaceWeb(web), "Не удалось построить паутину");
    GetPlayer().Teleport(Near(0, 10));
    co_await Sleep(4);
    Check(TileAt(web) == ItemId::Air, "Cobweb");

    const int ground = Here().y;
    int peak = ground;
    Check(PlaceWeb(web), "Build failed");
    co_await Walk(Upwards, 0.1f);
    // The height is sampled every 0.1 s until the player is back on the row it jumped from.
    while (Here().y != ground) {
        peak = std::max(peak, Here().y);
        co_await Sleep(0.1f);
    }
    Check(peak < ground + GetPlayer().GetMovementBaseData().jumpHeight, "Big jump");
    co_await Finish();
}

SCENARIO(MainMechanicTest_GoThroughWall)
{
    co_await CreateWorld();
    const Vector2i hollow = Near(8, -1);
    Give(ItemId::StoneWall, 10);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "didn't build");
    co_await WalkTo(Rightwards, hollow);
    co_await Sleep(1.5f);
    Check(Here() == hollow);
    co_await Finish();
}

SCENARIO(MainMechanicTest_PlatformMovement)
{
    co_await CreateWorld();
    Give(ItemId::WoodenPlatform, 10);
    Give(ItemId::StoneWall, 10);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(7, -1)), "Failed to build platform");
    co_await SelectSlot(SecondGift);
    for (int row = -1; row <= 4; ++row)
        Check(Build(Near(7, row)), fmt::format("Failed to build_{}", row));
    co_await SelectSlot(FirstGift);
    Check(Build(Near(7, 4)), "Failed to build_4");
    co_await Sleep(1);

    const Vector2i onLowerPlatform = Near(7, 0);
    co_await WalkTo(Rightwards, onLowerPlatform);
    Check(TileAt(onLowerPlatform + Vector2i::Down) == ItemId::WoodenPlatform, "No platform");
    Check(Here() == onLowerPlatform, "Wrong player position");
    co_await Walk(Upwards, 0.1f);
    co_await Sleep(2);
    // The upper platform is at row 4, so a player standing on it is at row 5, five above the lower
    // standing place at row 0.
    Check(Here() == onLowerPlatform + Vector2i(0, 5), "Wrong player position after jump");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
