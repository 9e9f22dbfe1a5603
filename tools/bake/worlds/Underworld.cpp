/*
 * Hollows out the underworld, raises ruined towers in it and hangs ropes from its roof. The three
 * passes meet only in the Land, so their order matters: the cavern must be open before a tower can
 * look for its ground, and the ropes come after the lava. Rows count upwards, so a storey's bottom
 * is its smaller number.
 */
#include "bake/worlds/Underworld.h"

#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"
#include "bake/worlds/Rooms.h"

#include <cmath>

namespace Quorvale::Bake {
namespace {

using enum ItemId;

// Six free rows and one for the slab above: with a floor at row 60, storey 0 spans rows 60 to 65
// and storey 1 starts at 67.
constexpr int StoreyHeight = 7;

void SinkFoundation(Land& land, Columns columns, int floorY)
{
    for (int x = columns.first; x <= columns.last; ++x) {
        // Piers and arches, so that the lava runs through.
        const int fromPier = std::min((x - columns.first) % 6, columns.last - x);
        // Piers go down to the ground, while an arch is one row thick. Towers of 14 or 20 columns
        // have piers at offsets 0, 1, 6, 7, 12, 13 and so on, so both edges stand on one.
        const int lowest = fromPier < 2 ? land.FloorBelow(x, floorY) - 1 : floorY - 2;
        land.Fill({x, lowest, x, floorY - 2}, fromPier < 2 ? HellstoneBrick : ObsidianBrick);
    }
}

// The top storey has fallen in: its sides end raggedly and it has no roof.
void BreakOff(Land& land, Dice& dice, Area storey, ItemId wall)
{
    int height = dice.Between(2, 5);
    for (int x = storey.left - 1; x <= storey.right + 1; ++x) {
        // The height wanders by at most one row per column, and a height of 0 still leaves one row
        // standing.
        height = std::clamp(height + dice.Between(-1, 1), 0, StoreyHeight - 1);
        const Area column{x, storey.bottom, x, storey.bottom + height};
        if (x < storey.left || x > storey.right)
            land.Fill(column, ObsidianBrick);
        else
            land.Paper(column, wall);
    }
}

void RaiseTower(Land& land, Dice& dice, Columns columns, int floorY, int storeys)
{
    const ItemId wall = dice.OneOf({ObsidianBrickWall, HellstoneBrickWall});
    const auto storey = [&](int index) {
        return Area{columns.first + 1, floorY + index * StoreyHeight, columns.last - 1,
                    floorY + (index + 1) * StoreyHeight - 2};
    };
    const Area whole{columns.first, floorY - 1, columns.last, storey(storeys).top};
    land.Hollow({whole.left - 2, floorY, whole.right + 2, whole.top}, Air);
    SinkFoundation(land, columns, floorY);
    for (int i = 0; i < storeys; ++i)
        BuildRoom(land, storey(i), ObsidianBrick, wall);
    BreakOff(land, dice, storey(storeys), wall);

    const int chestStorey = dice.Between(0, storeys - 1);
    for (int i = 0; i < storeys; ++i) {
        const Area room = storey(i);
        // Hatches alternate between left and right, so the climb zigzags, and the banner hangs at
        // the end away from the ladder.
        const int hatch = i % 2 == 0 ? room.left + 1 : room.right - 3;
        land.Hollow({hatch, room.top + 1, hatch + 2, room.top + 1}, wall);
        BuildLadder(land, {hatch, hatch + 2}, room.bottom, room.top + 1);
        if (i == 0) {
            CutDoorway(land, columns.first, floorY, wall, false);
            CutDoorway(land, columns.last, floorY, wall, false);
        }
        Put(land, room.Span().Middle(), room.bottom + 3, Torch);
        Hang(land, i % 2 == 0 ? room.right - 1 : room.left + 1, room.top, Banner);
        if (i == chestStorey)
            StandSomewhere(land, dice, room.Span(), room.bottom, dice.OneOf({Chest_hell_1, Chest_hell_2}));
        // A braced list is evaluated from left to right, which keeps the order of the dice draws
        // fixed.
        const ItemId things[] = {dice.OneOf({Furnace, Statue, IronAnvil, WoodenTable}),
                                 dice.OneOf({Pot_hell_1, Pot_hell_2}), Pick(dice, {RuinDecos3x2_1, RuinDecos3x2_3})};
        Furnish(land, dice, room, things);
    }
    Claim(land, whole);
}

} // namespace

void OpenUnderworld(Land& land, Dice& dice)
{
    const Noise floors(dice, 110, 1, 3);
    const Noise roofs(dice, 70, 1, 3);
    const Noise fangs(dice, 13, 1);
    const Noise crags(dice, 40, 22, 2);
    const Noise walls(dice, 30, 60, 2);
    for (int x = 0; x < Land::Width; ++x) {
        const float floor = LavaLevel + 3 + 27 * floors.At(x);
        const float roof = 122 + 13 * roofs.At(x) - 42 * std::max(fangs.At(x) - 0.2f, 0.0f);
        for (int y = 10; y <= Land::UnderworldTop; ++y) {
            Cell& cell = land.At(x, y);
            const auto row = static_cast<float>(y);
            const float crag = crags.At(x, y);
            // Distance to the nearer of floor and roof, roughened by the crag. With floor 53, roof
            // 122 and crag 0, row 60 gives 7 and is cleared, while row 50 gives -3 and only gets
            // its wall.
            const float clearance = std::min(row - floor, roof - row) + 9 * crag;
            // Walls reach a little way into the ash, so that no gap shows beside its slopes.
            if (cell.kept || clearance < -4)
                continue;
            if (clearance > 7 + 12 * walls.At(x, y))
                cell.wall = Air;
            else
                cell.wall = LavaWall;
            // Where the crag is -0.6 or less the rock stays, even in the middle of the cavern.
            if (clearance >= 0 && crag > -0.6f)
                cell.Clear();
        }
    }
}

void RaiseRuins(Land& land, Dice& dice)
{
    for (int x = 200; x < Land::Width - 260; x += dice.Between(110, 220)) {
        // One floor serves the whole group, so that its bridges lie level. At the lowest, 54, the
        // arches fill row 52, clear of the lava's top row.
        const int floorY = std::max(land.FloorBelow(x, 88), LavaLevel + 4);
        if (floorY > 76)
            continue;
        for (int towers = dice.Between(1, 3); towers > 0; --towers) {
            const Columns columns{x, x + dice.OneOf({13, 19})};
            RaiseTower(land, dice, columns, floorY, dice.Between(1, 4));
            x = columns.last + dice.Between(6, 11);
            if (towers > 1) {
                // The next tower hollows from floorY upwards, so the planks one row lower survive
                // it.
                land.Clear({columns.last + 1, floorY, x - 1, floorY + 4});
                PutRow(land, {columns.last + 1, x - 1}, floorY - 1, WoodenPlatform);
            }
        }
    }
}

// The descents end high in the underworld's roof; a rope near each spares the fall.
void LowerRopes(Land& land, Dice&)
{
    for (const Vector2i end : land.descentEnds) {
        int y = end.y;
        // Climbs to the roof first, which must exist above each end, then hangs rope downwards
        // until Put refuses or row 55 is reached.
        while (!land.IsSolid(end.x, y + 1))
            ++y;
        land.At(end.x, y + 1).kept = true;
        while (y > LavaLevel + 5 && Put(land, end.x, y, Rope))
            --y;
    }
}

} // namespace Quorvale::Bake
