/*
 * Furnishes the finished land: chests and hearts, webs, plants and pots on floors, vines and
 * dripstones on ceilings, and slopes on corners. Webs, floors and ceilings share one sweep,
 * ForEachBeside, which hands their visitors the free cells next to solid ones; treasure is
 * scattered by random draws instead. What may stand where depends on the theme of the place and
 * the block that carries it. DressFloors leaves corner blocks unoccupied for RoundCorners to cut.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Objects.h"
#include "bake/worlds/Passes.h"

namespace Quorvale::Bake {
namespace {

using enum ItemId;

// Look of the last piece of a vine; the pieces above it use the numbers below this one, 0 or 1.
constexpr int VineTip = 2;

// Visits each empty, dry cell that has a solid one under it (step -1) or over it (step 1).
template <class Visitor>
void ForEachBeside(Land& land, int step, Visitor visit)
{
    for (int y = 1; y < Land::GroundCeiling + 60; ++y) {
        const Cell* row = &land.At(0, y);
        const Cell* hold = &land.At(0, y + step);
        for (int x = 0; x < Land::Width; ++x) {
            // Tested when the sweep arrives, not beforehand, so a cell that an earlier visit has
            // filled is passed over.
            if (hold[x].solid && row[x].IsEmpty() && row[x].IsDry() && !row[x].bare)
                visit(x, y, hold[x].tile);
        }
    }
}

// Plants are tied to their soil. Anything not listed may stand on any ground but leaves and living
// wood.
bool CanRoot(ItemId thing, ItemId ground)
{
    switch (thing) {
    case GreenGrass:
    case Daybloom:
    case Sunflower:
    case Pumpkin: return ground == GreenGrassBlock;
    case JungleGrass:
    case JungleRose:
    case Moonglow: return ground == JungleGrassBlock;
    case Mushroom:
    case Blinkroot: return ground == Dirt || ground == GreenGrassBlock;
    case Waterleaf: return ground == Sand;
    case Shiverthorn: return ground == Snow || ground == SnowGrassBlock;
    default: return ground != LeafBlock && ground != LivingWood;
    }
}

// Dripstones match the rock they grow from.
bool Drips(const Theme& theme, ItemId hold)
{
    return hold == theme.rock || hold == HardenedSand || hold == Snow;
}

void ScatterIn(Land& land, Dice& dice, int count, Area bounds, int spacing, ItemId (*choose)(const Theme&))
{
    // Gives up after 200 draws per object wanted, so a land with little room gets fewer. The limit
    // is fixed before count starts to fall.
    for (int attempts = count * 200; count > 0 && attempts > 0; --attempts) {
        const int x = dice.Between(bounds.left, bounds.right);
        const int y = land.FloorBelow(x, dice.Between(bounds.bottom, bounds.top));
        // A chest is too near only if it is within the spacing both across and up. Only
        // land.chests is consulted, so hearts keep their distance from chests but not from one
        // another.
        const bool lonely = std::ranges::none_of(land.chests, [&](const ChestRecord& chest) {
            return std::abs(chest.worldPos.x - x) < spacing && std::abs(chest.worldPos.y - y) < spacing;
        });
        // Stand comes last because it places the object; count drops only if it succeeds.
        if (lonely && y < land.Surface(x) - 20 && Stand(land, x, y, choose(land.ThemeAt(x, y))))
            --count;
    }
}

void HangVine(Land& land, Dice& dice, int x, int top, int longest)
{
    int y = top;
    land.At(x, top + 1).kept = true;
    // A piece is placed only if the cell below it is empty, so a vine stops one cell short of
    // whatever lies beneath.
    for (int length = dice.Between(2, longest); length > 0 && land.At(x, y - 1).IsEmpty(); --length, --y) {
        if (!Put(land, x, y, Vines, dice.Between(0, VineTip - 1)))
            break;
    }
    // y has moved one past the last piece. From top 100 with length 3, pieces fill 100, 99 and 98,
    // y ends at 97 and the tip is 98. If y is still top, nothing was hung.
    if (y < top)
        land.At(x, y + 1).decor = VineTip;
}

// For a block with one open side. Not at a waterline, where the cut would open a gap beside the liquid.
BrickStyle RoundedShape(const Land& land, int x, int y)
{
    // A side counts as open only if it holds the same liquid as the cell above the block.
    const auto isOpen = [&](int column, int row) {
        return !land.IsSolid(column, row) && land.At(column, row).liquid == land.At(x, y + 1).liquid;
    };
    const bool openLeft = isOpen(x - 1, y);
    if (!openLeft && !isOpen(x + 1, y))
        return BrickStyle::Full;
    // An upper corner needs solid ground beneath, and a lower one needs it above. A block open
    // both above and below therefore stays whole, as a slope would leave too little of it.
    if (land.At(x, y + 1).IsEmpty() && land.IsSolid(x, y - 1))
        return openLeft ? BrickStyle::SlopeTopLeft : BrickStyle::SlopeTopRight;
    if (land.At(x, y - 1).IsEmpty() && isOpen(x, y - 1) && land.IsSolid(x, y + 1))
        return openLeft ? BrickStyle::SlopeBottomLeft : BrickStyle::SlopeBottomRight;
    return BrickStyle::Full;
}

} // namespace

void HideTreasure(Land& land, Dice& dice)
{
    const auto chest = [](const Theme& theme) { return theme.chest; };
    const auto heart = [](const Theme&) { return CrystalHeart; };
    // Chests go before hearts, so that the hearts' spacing of 8 can take them into account.
    ScatterIn(land, dice, 24, {Land::Shore, Land::DaylightBottom + 10, Land::Width - Land::Shore, 940}, 50, chest);
    ScatterIn(land, dice, 50, {10, Land::UnderworldTop + 20, Land::Width - 10, Land::DaylightBottom}, 50, chest);
    ScatterIn(land, dice, 110, {10, Land::UnderworldTop + 20, Land::Width - 10, 850}, 8, heart);
}

void SpinWebs(Land& land, Dice& dice)
{
    const Noise clumps(dice, 8, 7);
    const Noise haunts(dice, 40, 30);
    ForEachBeside(land, 1, [&](int x, int top, ItemId) {
        const Zone zone = land.At(x, top).zone;
        const bool haunted =
            (zone == Zone::Forest || zone == Zone::Cavern) && top < land.Surface(x) - 25 && haunts.At(x, top) > 0.5f;
        if (zone != Zone::Nest && !haunted)
            return;
        // In a nest, clumps of 0.5 give 3.5 + 3.5 = 7 cells; elsewhere they give 1.5 + 2 = 3.5,
        // cut to 3. Below -0.5 a nest ceiling gets no web, which leaves gaps between the clumps.
        const auto length =
            static_cast<int>(zone == Zone::Nest ? 3.5f + 7 * clumps.At(x, top) : 1.5f + 4 * clumps.At(x, top));
        for (int y = top; y > top - length && Put(land, x, y, Cobweb); --y) {
        }
    });
}

void DressFloors(Land& land, Dice& dice)
{
    ForEachBeside(land, -1, [&](int x, int y, ItemId ground) {
        // Snowy grass takes the snow theme whatever zone it lies in; other ground takes the theme
        // of its own cell.
        const Theme& theme = ground == SnowGrassBlock ? ThemeOf(Zone::Snow) : land.ThemeAt(x, y - 1);
        const bool outdoors = y > land.Surface(x) - 3;
        // Corners are left free, to be rounded off.
        if (!land.IsSolid(x - 1, y - 1) || !land.IsSolid(x + 1, y - 1))
            return;
        if (!outdoors && dice.Chance(0.07f) && Stand(land, x, y, dice.Pick(theme.pots)))
            return;
        // The first entry that passes its roll, its soil and Stand wins, so earlier entries have
        // the better chance: with two shares of 0.1, the second comes up in 0.9 * 0.1 = 0.09 of
        // cases. The family's first member speaks for all of it in CanRoot.
        for (const Scatter& scatter : outdoors ? theme.surface : theme.caves) {
            if (dice.Chance(scatter.share) && CanRoot(scatter.family.first, ground) &&
                Stand(land, x, y, Pick(dice, scatter.family)))
                return;
        }
        if (!outdoors && theme.stalagmites.first != Air && Drips(theme, ground) && dice.Chance(0.14f))
            Stand(land, x, y, Pick(dice, theme.stalagmites));
    });
}

void DressCeilings(Land& land, Dice& dice)
{
    // At most one thing hangs from a cell. A ceiling whose vine roll fails still goes on to the
    // dripstone test.
    ForEachBeside(land, 1, [&](int x, int y, ItemId ceiling) {
        const Theme& theme = land.ThemeAt(x, y + 1);
        if (ceiling == JungleGrassBlock && dice.Chance(0.5f))
            HangVine(land, dice, x, y, 9);
        // Sparingly: eighty vines in one place make a jungle of it.
        else if ((ceiling == GreenGrassBlock || ceiling == LeafBlock) && dice.Chance(0.1f))
            HangVine(land, dice, x, y, 4);
        else if (theme.stalactites.first != Air && Drips(theme, ceiling) && dice.Chance(0.2f))
            Hang(land, x, y, Pick(dice, theme.stalactites));
    });
}

void RoundCorners(Land& land, Dice&)
{
    for (int y = 1; y < Land::GroundCeiling + 60; ++y) {
        Cell* row = &land.At(0, y);
        for (int x = 1; x < Land::Width - 1; ++x) {
            // Only a block with exactly one solid neighbour at its sides is a corner. The sweep
            // changes shapes and walls but never solid, so blocks already cut do not affect this
            // test for the next ones.
            if (!row[x].solid || row[x].bare || row[x - 1].solid == row[x + 1].solid)
                continue;
            row[x].shape = RoundedShape(land, x, y);
            // A hedge shows behind the cut. Behind whole turf it would only keep the daylight out of the ground.
            if (row[x].shape != BrickStyle::Full && row[x].wall == Air && y == land.Surface(x))
                row[x].wall = land.At(x, y + 1).wall;
        }
    }
}

} // namespace Quorvale::Bake
