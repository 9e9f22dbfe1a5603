/*
 * Places cabins and mine galleries on the floors of caves. Both passes draw random sites through
 * FindCaveFloor until they have enough or run out of attempts, and build at once on a site that
 * passes. Since a new site must lie on unclaimed ground, what is already claimed limits where the
 * next one can go. Rows count upwards, so a room's top is the larger number.
 */
#include "bake/worlds/Passes.h"
#include "bake/worlds/Rooms.h"

#include <optional>

// What miners left behind.
namespace Quorvale::Bake {
namespace {

using enum ItemId;

// Open rows in a room. One more row separates storeys: with the floor at 500, the first room spans
// 500 to 505, row 506 is the slab and the next room starts at 507.
constexpr int RoomHeight = 6;

// A cave floor with this much unclaimed ground round it, or nothing when the dice miss.
std::optional<Vector2i> FindCaveFloor(const Land& land, Dice& dice, int reachX, int reachY)
{
    // The margin of 80 exceeds the widest reach asked for, 62 + 8 = 70, so the area tested below
    // stays at least ten columns inside the map.
    const int x = dice.Between(80, Land::Width - 80);
    const int start = dice.Between(Land::UnderworldTop + 50, 880);
    if (land.IsSolid(x, start))
        return std::nullopt;
    const int y = land.FloorBelow(x, start);
    const Zone zone = land.At(x, y).zone;
    // The comparison relies on the order of the Zone enum: Marble and whatever is listed after it
    // are turned down.
    if (zone >= Zone::Marble || y > land.Surface(x) - 60 ||
        !land.IsUnclaimed({x - reachX, y - reachY, x + reachX, y + reachY}))
        return std::nullopt;
    return Vector2i{x, y};
}

// Beams from under a floor down to the ground, if that is near.
void Prop(Land& land, int x, int top)
{
    if (land.IsSolid(x, top))
        return;
    const int foot = land.FloorBelow(x, top);
    // A longer drop gets no beam at all. From row 100 a foot at 84 is still propped, one at 83 is
    // not.
    if (top - foot > 16)
        return;
    for (int y = foot; y <= top; ++y)
        Put(land, x, y, WoodenBeam);
    // The ground that carries the beam is marked kept, a flag that WearCaves respects.
    land.At(x, foot - 1).kept = true;
}

void BuildCabin(Land& land, Dice& dice, Vector2i floor)
{
    const Theme& theme = land.ThemeAt(floor.x, floor.y);
    std::vector<Area> rooms;
    for (int storey = 0, storeys = dice.OneOf({1, 2, 2, 3}); storey < storeys; ++storey) {
        const int bottom = floor.y + storey * (RoomHeight + 1);
        // Two rolls in one expression are sound here, because a braced list is evaluated from left
        // to right.
        rooms.push_back(
            {floor.x - dice.Between(6, 10), bottom, floor.x + dice.Between(6, 10), bottom + RoomHeight - 1});
        BuildRoom(land, rooms.back(), theme.timber, theme.timberWall);
    }

    const Area& ground = rooms.front();
    for (const auto& [x, side] : {std::pair{ground.left - 1, -1}, {ground.right + 1, 1}}) {
        land.ForEachInOval(x + 3 * side, floor.y + 1, 4.5f, 3.2f, [&](Cell& cell, int column, int row) {
            // Clears only outside the wall and from the floor row up, so the ground before the
            // door stays level.
            if ((column - x) * side > 0 && row >= floor.y)
                cell.Clear();
        });
        CutDoorway(land, x, floor.y, theme.timberWall);
    }
    for (int x = ground.left - 1; x <= ground.right + 1; x += 4)
        Prop(land, x, floor.y - 2);

    for (std::size_t i = 0; i + 1 < rooms.size(); ++i) {
        // Hatches alternate between the columns -5 to -3 and 3 to 5 from the middle, so ladders do
        // not stand above one another. Both fit the narrowest room, which reaches 6 to each side.
        const int hatch = floor.x + (i % 2 == 0 ? -5 : 3);
        land.Hollow({hatch, rooms[i].top + 1, hatch + 2, rooms[i].top + 1}, theme.timberWall);
        BuildLadder(land, {hatch, hatch + 2}, rooms[i].bottom, rooms[i].top + 1);
    }
    // The chest goes to the top storey, and before the furniture, while the floor there is still
    // free.
    StandSomewhere(land, dice, rooms.back().Span(), rooms.back().bottom, theme.chest);
    for (const Area& room : rooms) {
        Put(land, floor.x, room.bottom + 4, Torch);
        if (dice.Chance(0.4f))
            Hang(land, room.right - 2, room.top, Banner);
        FurnishAsHome(land, dice, room);
        StandSomewhere(land, dice, room.Span(), room.bottom, dice.Pick(theme.pots));
        WebCorners(land, dice, room);
    }
    for (const Area& room : rooms)
        Claim(land, room.Grown(1));
}

// A level, timbered gallery that crosses caves on planks.
void DigMine(Land& land, Dice& dice, Area gallery)
{
    constexpr int Bay = 9;
    for (int x = gallery.left; x <= gallery.right; ++x) {
        // Looks at the row above the gallery, which Clear leaves alone, to tell a stretch cut
        // through rock from one that crosses an open cave.
        const bool inRock = land.IsSolid(x, gallery.top + 1);
        land.Clear({x, gallery.bottom, x, gallery.top});
        if (!land.IsSolid(x, gallery.bottom - 1))
            Put(land, x, gallery.bottom - 1, WoodenPlatform);
        // Place within the bay. With the left end at 100, posts fall on 104 and 113, torches may
        // hang at 100 and 109, and ropes at 101 and 110.
        const int inBay = (x - gallery.left) % Bay;
        if (inRock)
            land.Paper({x, gallery.top, x, gallery.top}, WoodWall);
        if (inBay == Bay / 2) {
            Prop(land, x, gallery.bottom - 2);
            if (inRock) {
                land.Fill({x - 1, gallery.top + 1, x + 1, gallery.top + 1}, Wood);
                for (int y = gallery.bottom; y <= gallery.top; ++y)
                    Put(land, x, y, WoodenBeam);
            }
        } else if (inBay == 0 && inRock && dice.Chance(0.5f)) {
            Put(land, x, gallery.top, Torch);
        } else if (inBay == 1 && !land.IsSolid(x, gallery.bottom - 2) && dice.Chance(0.5f)) {
            // Runs from under the planks for at most 22 rows, and ends early where Put refuses a
            // cell.
            for (int y = gallery.bottom - 2; y > gallery.bottom - 24 && Put(land, x, y, Rope); --y) {
            }
        }
    }
    const ItemId camp[] = {dice.OneOf({Campfire, Workbench, IronAnvil}), land.ThemeAt(gallery.left, gallery.top).chest};
    Furnish(land, dice, gallery, camp);
    land.Keep(gallery.Grown(1));
}

} // namespace

void BuildCabins(Land& land, Dice& dice)
{
    // The attempts bound the search, so a crowded land ends up with fewer cabins instead of an
    // endless loop.
    for (int built = 0, attempts = 5000; built < 64 && attempts > 0; --attempts) {
        if (const auto floor = FindCaveFloor(land, dice, 60, 40)) {
            BuildCabin(land, dice, *floor);
            ++built;
        }
    }
}

void DigMines(Land& land, Dice& dice)
{
    for (int dug = 0, attempts = 5000; dug < 20 && attempts > 0; --attempts) {
        // Rolled on every attempt, even one that finds no floor. A gallery is 2 * reach + 1
        // columns long, so 65 to 125.
        const int reach = dice.Between(32, 62);
        if (const auto floor = FindCaveFloor(land, dice, reach + 8, 26)) {
            DigMine(land, dice, {floor->x - reach, floor->y, floor->x + reach, floor->y + 4});
            ++dug;
        }
    }
}

} // namespace Quorvale::Bake
