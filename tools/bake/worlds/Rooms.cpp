/*
 * Provides the building blocks for anything with rooms: shell, doorway, ladder, furniture, cobwebs
 * and the final claim. BuildRoom has to come first, because it fills the whole area with brick
 * before it opens the inside, and Claim last. Placing goes through the functions of Objects.h,
 * whose refusals are mostly ignored, so a crowded room simply ends up with fewer things.
 */
#include "bake/worlds/Rooms.h"

namespace Quorvale::Bake {
namespace {

using enum ItemId;

constexpr int Rung = 4;

void SetTables(Land& land, Dice& dice, Area room)
{
    // Stops below the top row, so that a bottle at y + 1 is still inside the room.
    for (int y = room.bottom; y < room.top; ++y) {
        for (int x = room.left; x <= room.right; ++x) {
            const ItemId under = land.At(x, y).tile;
            if ((under == WoodenTable || under == Workbench) && dice.Chance(0.4f))
                Put(land, x, y + 1, Bottle);
        }
    }
}

} // namespace

void BuildRoom(Land& land, Area room, ItemId brick, ItemId wall)
{
    land.Fill(room.Grown(1), brick);
    land.Hollow(room, wall);
}

void CutDoorway(Land& land, int x, int floorY, ItemId wall, bool withDoor)
{
    const Area gap{x, floorY, x, floorY + 2};
    land.Hollow(gap, wall);
    // HangDoor is only tried when a door is wanted. Without one, the gap is marked to stay bare.
    if (!withDoor || !HangDoor(land, x, floorY))
        land.LeaveBare(gap);
}

void BuildLadder(Land& land, Columns columns, int floorY, int top)
{
    // Counted from the top, so the uneven remainder falls at the floor: top 20 and floorY 10 give
    // platforms at 20, 16 and 12.
    for (int y = top; y >= floorY + 2; y -= Rung)
        PutRow(land, columns, y, WoodenPlatform);
}

void Furnish(Land& land, Dice& dice, Area room, std::span<const ItemId> things)
{
    for (const ItemId thing : things)
        StandSomewhere(land, dice, room.Span(), room.bottom, thing);
    // Comes last because it looks for tables that already stand.
    SetTables(land, dice, room);
}

void FurnishAsHome(Land& land, Dice& dice, Area room)
{
    static const std::vector<ItemId> sets[] = {
        {WoodenTable, WoodenChair, WoodenChair, GrandfatherClock},
        {Bed, Bookcase, WoodenChair},
        {Workbench, IronAnvil, WoodenChair},
        {Loom, WoodenChair, WoodenTable},
        {Bookcase, WoodenTable, WoodenChair},
        {Sawmill, Workbench},
        {Furnace, Workbench, Statue},
    };
    Furnish(land, dice, room, dice.Pick(sets));
}

void WebCorners(Land& land, Dice& dice, Area room)
{
    for (const int side : {1, -1}) {
        const int cornerX = side > 0 ? room.left : room.right;
        const int size = dice.Between(0, 3);
        // A triangle in the corner: size 3 gives rows of 3, 2 and 1 webs, and size 0 none.
        for (int down = 0; down < size; ++down) {
            for (int across = 0; across < size - down; ++across)
                Put(land, cornerX + across * side, room.top - down, Cobweb);
        }
    }
}

void Claim(Land& land, Area area)
{
    land.Keep(area);
    land.LeaveBare(area);
}

} // namespace Quorvale::Bake
