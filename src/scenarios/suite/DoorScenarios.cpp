#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// Answers the lowest cell of the place for a door.
Vector2i DigDoorway()
{
    DigShaft();
    DigTunnel();
    return Near(2, -5);
}

Routine PlaceDoor(Vector2i door)
{
    co_await SelectSlot(FirstGift);
    Check(Build(door), "Build Failed_1");
}

Routine WalkUpTo(Vector2i door)
{
    co_await WalkTo(Rightwards, door + Vector2i::Left);
    co_await Sleep(1);
}

// The door swings away from the player who comes, and shuts behind the player who goes.
Routine OpenAndCloseNewDoor(Vector2i door)
{
    co_await PlaceDoor(door);
    co_await WalkDownShaft();
    co_await Sleep(1);
    co_await WalkUpTo(door);
    Check(TileAt(door + Vector2i(1, 1)) == ItemId::WoodenDoorOpened, "No door_1");
    co_await Walk(Leftwards, 0.3f);
    co_await Sleep(1);
    Check(TileAt(door) == ItemId::WoodenDoorClosed, "No door_2");
}

SCENARIO(DoneBugsTest_DoorDestroysFlower)
{
    co_await CreateWorld();
    Give(ItemId::WoodenDoorOpened);
    Give(ItemId::Daybloom, 100);
    const Vector2i door = DigDoorway();
    const Vector2i flower = door + Vector2i::Right;
    co_await PlaceDoor(door);
    co_await SelectSlot(SecondGift);
    Check(Build(flower), "Build Failed_2");

    co_await WalkDownShaft();
    co_await Sleep(1);
    Check(TileAt(flower) == ItemId::Daybloom, "No Daybloom after build");
    co_await WalkUpTo(door);
    Check(TileAt(flower) == ItemId::WoodenDoorOpened, "No Air after opening the door");
    co_await Finish();
}

SCENARIO(MainMechanicTest_Door)
{
    co_await CreateWorld();
    Give(ItemId::WoodenDoorOpened);
    Give(ItemId::WaterBucket, 100);
    const Vector2i door = DigDoorway();
    co_await OpenAndCloseNewDoor(door);

    // A door that was dug out does not come back when the player nears its place.
    co_await SelectSlot(PickaxeSlot);
    Check(Dig(door), "Destroy failed");
    Check(TileAt(door) == ItemId::Air, "No Air");
    co_await Walk(Rightwards, 0.3f);
    Check(TileAt(door) == ItemId::Air, "No Air");
    co_await Walk(Leftwards, 0.3f);

    // It holds water back until it is opened.
    co_await SelectSlot(FirstGift);
    Check(Build(door), "Build Failed_2");
    co_await SelectSlot(SecondGift);
    co_await Sleep(0.5f);
    co_await Pour(door + Vector2i(1, 2), 3, 0.5f, "Water build failed_");
    Check(!CellAt(Here()).ContainsLiquid(), "Water");
    co_await Walk(Rightwards, 0.3f);
    co_await Sleep(2);
    Check(CellAt(Here()).ContainsLiquid(), "No water");
    co_await Finish();
}

SCENARIO(MainMechanicTest_DoorBlocked)
{
    co_await CreateWorld();
    Give(ItemId::WoodenDoorOpened);
    Give(ItemId::Stone, 100);
    const Vector2i door = DigDoorway();
    co_await OpenAndCloseNewDoor(door);

    co_await SelectSlot(SecondGift);
    Check(Build(door + Vector2i(1, 1)));
    co_await Walk(Rightwards, 0.3f);
    Check(TileAt(door + Vector2i(-1, 1)) == ItemId::WoodenDoorOpened, "No door");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
