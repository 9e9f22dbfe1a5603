/*
 * Decides what the ground is made of. MarkZones gives each cell a zone from the planned regions,
 * the depth and the coast; LayStrata and HangWalls then choose blocks and walls by zone, mostly
 * from its Theme; LayBedrock closes the bottom, and SeedOres replaces blocks with ore. The choices
 * compare smooth noise with thresholds that shift with depth, which makes borders ragged and
 * transitions gradual. All of it reads land.surface, which must have its final heights by then.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Bake {
namespace {

using enum ItemId;

constexpr int BeachEnd = Land::Shore + 44;

// A region is a bowl: as wide as planned at the top, rounding off towards its bottom row.
struct Region {
    Zone zone;
    Columns columns;
    // Must be below 900, where the rounding starts, as HalfWidthAt divides by the difference.
    int bottom;

    float HalfWidthAt(int y) const
    {
        // For a bottom of 560, row 730 is halfway down: 1 - 0.5 cubed is 0.875, whose root leaves
        // about 94 percent of the width. From the bottom row down the answer is negative, so that
        // no distance can be smaller and nothing gets marked.
        const float down = static_cast<float>(std::max(900 - y, 0)) / static_cast<float>(900 - bottom);
        return down >= 1 ? -1000 : static_cast<float>(columns.Width()) / 2 * std::sqrt(1 - down * down * down);
    }
};

// The three noises that decide a cell's block.
struct Grain {
    float blob;
    float seam;
    float band;
};

ItemId DesertBlock(int depth, int y, Grain grain)
{
    // Loose sand on top, about 16 rows deep and more or less by the noise.
    if (static_cast<float>(depth) < 16 + 9 * grain.blob)
        return Sand;
    // Wavy beds, as in a cliff.
    constexpr ItemId Beds[] = {Sandstone,    Sandstone, HardenedSand, Sand, Sandstone,
                               HardenedSand, Sandstone, Sand,         Sand, HardenedSand};
    // Each entry is a bed of 5 rows and the list repeats after 50. With no noise, row 512 gives
    // 102, then 2, which is HardenedSand. The band noise moves the beds up and down by up to
    // dozens of rows over long distances. The sum must not be negative; the desert ends above row
    // 560, which keeps it far from that.
    return Beds[static_cast<int>(static_cast<float>(y) + 26 * grain.band + 3 * grain.seam) / 5 % std::ssize(Beds)];
}

ItemId BlockAt(Zone zone, int depth, int y, Grain grain)
{
    if (zone == Zone::Desert)
        return DesertBlock(depth, y, grain);
    if (zone == Zone::Ocean)
        return static_cast<float>(depth) < 6 + 3 * grain.blob ? Sand : HardenedSand;

    const Theme& theme = ThemeOf(zone);
    // Rock lies in the soil as boulders, and takes over with depth until the soil lies in it as pockets.
    float rockLine = Mix(0.42f, -0.5f, Ramp(static_cast<float>(y), 880, 680));
    if (zone == Zone::Jungle)
        rockLine = 0.45f;
    else if (zone == Zone::Snow)
        rockLine = std::max(rockLine - 0.1f, -0.12f);
    // Raises the line by 0.4 at the surface, fading out at a depth of 9, so that rock seldom
    // breaks through the top.
    rockLine += 0.4f * Ramp(static_cast<float>(depth), 9, 0);
    if (grain.blob > rockLine)
        return theme.rock;
    return depth > 3 && grain.seam > 0.5f ? theme.seam : theme.soil;
}

bool IsBuried(const Land& land, int x, int y)
{
    // Both neighbours count too, so that no wall shows beside the ground on a slope.
    return y < std::min({land.Surface(x - 1), land.Surface(x), land.Surface(x + 1)});
}

struct Vein {
    ItemId ore;
    int top;
    int bottom;
    int cellsPerVein; // of the band, at its top; at its bottom veins are half as frequent and half as large again
    int size;
};

// Sown in this order. Ore counts as ground for the next vein, so a later entry can take cells from
// an earlier one.
constexpr Vein Veins[] = {
    {CopperOre, Land::GroundCeiling, 760, 900, 13},
    {CopperOre, 760, 250, 2200, 20},
    {IronOre, 925, 640, 1400, 13},
    {IronOre, 640, 170, 2300, 20},
    {SilverOre, 810, 170, 1800, 16},
    {GoldOre, 650, 160, 1800, 18},
    {PlatinumOre, 460, 155, 1700, 19},
    {ObsidianOre, 290, 135, 3200, 19},
    {Hellstone, 75, 8, 420, 22},
    {Hellstone, 150, 75, 1100, 14},
    // The finest rings take gems by the hundred.
    {AmethystOre, 860, 430, 3300, 11},
    {TopazOre, 800, 380, 3100, 11},
    {SapphireOre, 720, 290, 3100, 11},
    {EmeraldOre, 640, 220, 3000, 11},
    {RubyOre, 560, 160, 2800, 11},
    {DiamondOre, 480, 155, 2300, 11},
};

bool CanBearOre(const Cell& cell)
{
    return cell.solid && !cell.kept && cell.zone != Zone::Ocean && cell.zone != Zone::Marble &&
           cell.zone != Zone::Granite;
}

void GrowVein(Land& land, Dice& dice, int x, int y, ItemId ore, int size)
{
    // One lean for the whole vein. The steps mostly follow it, so the vein stretches out instead
    // of balling up where it started.
    const int driftX = dice.Side();
    const int driftY = dice.Side();
    // The budget of three steps a cell ends a vein that has wandered to where nothing can bear
    // ore.
    for (int steps = size * 3; size > 0 && steps > 0; --steps) {
        land.ForEach({x, y, x + 1, y + 1}, [&](Cell& cell, int column, int row) {
            // Counts only cells that really change, and leaves the top two rows of ground free. A
            // stamp is two by two, so the last one may add up to three cells more than asked.
            if (CanBearOre(cell) && cell.tile != ore && row < land.Surface(column) - 1) {
                cell.tile = ore;
                --size;
            }
        });
        if (dice.Chance(0.55f))
            x += dice.Chance(0.7f) ? driftX : -driftX;
        else
            y += dice.Chance(0.6f) ? driftY : -driftY;
    }
}

} // namespace

void MarkZones(Land& land, Dice& dice)
{
    const Region regions[] = {
        {Zone::Desert, land.plan.desert, 560},
        {Zone::Snow, land.plan.snow, 420},
        {Zone::Jungle, land.plan.jungle, 270},
    };
    NoiseRows sway(dice, 170, 80, 2);
    NoiseRows fray(dice, 11, 6);
    for (int y = 0; y < Land::Height; ++y) {
        const auto& swayRow = sway.Row(y);
        const auto& frayRow = fray.Row(y);
        const auto row = static_cast<float>(y);
        // Borders wander by up to 60 cells deep down but by only 12 near the surface, where they
        // have to match the relief, which follows the planned columns.
        const float swayShare = Mix(60, 12, Ramp(row, 820, 930));
        for (int x = 0; x < Land::Width; ++x) {
            const float ragged = row + 14 * swayRow[x] + 9 * frayRow[x];
            Zone& zone = land.At(x, y).zone;
            // The later steps overwrite this one: first the sea, then the regions in the order of
            // their list, so on an overlap the jungle wins.
            zone = ragged < Land::UnderworldTop + 6 ? Zone::Underworld
                   : ragged < Land::CavernsTop      ? Zone::Cavern
                                                    : Zone::Forest;
            const int inland = std::min(x, Land::Width - 1 - x);
            if (inland < BeachEnd) {
                // The sea's ground is a wedge that thins out to almost nothing at BeachEnd. Cells
                // above the surface have a negative depth and become Ocean as well.
                const float thickness = 24 * Ramp(static_cast<float>(inland), BeachEnd, Land::Shore - 60);
                if (static_cast<float>(land.surface[x] - y) < 2 + thickness * (1 + 0.4f * frayRow[x]))
                    zone = Zone::Ocean;
            }
        }
        for (const Region& region : regions) {
            const float halfWidth = region.HalfWidthAt(y);
            // The margin of 120 leaves room for the noise, whose weights add up to 80 at most. A
            // planned region needs that much space to the world's ends.
            for (int x = region.columns.first - 120; x <= region.columns.last + 120; ++x) {
                const auto fromMiddle = static_cast<float>(x - region.columns.Middle());
                if (std::abs(fromMiddle + swayShare * swayRow[x] + 20 * frayRow[x]) < halfWidth)
                    land.At(x, y).zone = region.zone;
            }
        }
    }
}

void LayStrata(Land& land, Dice& dice)
{
    NoiseRows blobs(dice, 26, 17, 2);
    NoiseRows seams(dice, 22, 12, 2);
    NoiseRows bands(dice, 150, 160);
    for (int y = 0; y < Land::GroundCeiling; ++y) {
        const auto& blob = blobs.Row(y);
        const auto& seam = seams.Row(y);
        const auto& band = bands.Row(y);
        for (int x = 0; x < Land::Width; ++x) {
            Cell& cell = land.At(x, y);
            if (y <= land.surface[x])
                cell.Fill(BlockAt(cell.zone, land.surface[x] - y, y, {blob[x], seam[x], band[x]}));
        }
    }
}

// Walls keep the daylight out of the upper ground. Further down they come in patches, and the far
// caverns show between them.
void HangWalls(Land& land, Dice& dice)
{
    NoiseRows patches(dice, 46, 32, 3);
    NoiseRows kinds(dice, 34, 24, 2);
    NoiseRows frays(dice, 7, 6);
    for (int y = 0; y < Land::GroundCeiling; ++y) {
        const auto& patch = patches.Row(y);
        const auto& kind = kinds.Row(y);
        const auto& fray = frays.Row(y);
        // The noise has to exceed this line. It is so low at DaylightBottom that walls are nearly
        // unbroken there, and near the middle of the noise from row 730 down.
        const float line = Mix(-1.6f, 0.05f, Ramp(static_cast<float>(y), Land::DaylightBottom, 730));
        const float rockLine = Mix(0.35f, -0.15f, Ramp(static_cast<float>(y), 900, 700));
        for (int x = 0; x < Land::Width; ++x) {
            Cell& cell = land.At(x, y);
            // From DaylightBottom up, a cell without a wall becomes a source of full skylight in
            // the template, so buried cells there get a wall without asking the noise.
            const bool walled = y >= Land::DaylightBottom - 4 || patch[x] + 0.1f * fray[x] > line;
            if (!walled || !IsBuried(land, x, y))
                continue;
            const Theme& theme = ThemeOf(cell.zone);
            cell.wall = kind[x] + 0.2f * fray[x] > rockLine ? theme.rockWall : theme.soilWall;
        }
    }
}

void LayBedrock(Land& land, Dice& dice)
{
    const Noise bumps(dice, 9, 1);
    for (int x = 0; x < Land::Width; ++x) {
        const Area column{x, 0, x, 3 + static_cast<int>(2.5f * bumps.At(x))};
        land.Fill(column, Bedrock);
        land.Paper(column, BedrockWall);
        // One cell further than the bedrock itself, so the row resting on it is kept too.
        land.Keep(column.Grown(1));
    }
}

void SeedOres(Land& land, Dice& dice)
{
    for (const Vein& vein : Veins) {
        const int rows = vein.top - vein.bottom;
        // One try for each cellsPerVein cells of the band. Hellstone's lowest band has 67 rows, so
        // 4200 columns would give 670 tries.
        for (int count = Land::Width * rows / vein.cellsPerVein; count > 0; --count) {
            const int x = dice.Between(0, Land::Width - 1);
            const int y = dice.Between(vein.bottom, vein.top);
            const float down = static_cast<float>(vein.top - y) / static_cast<float>(rows);
            const float size = static_cast<float>(vein.size) * (1 + down / 2) * dice.Within(0.6f, 1.3f);
            // Drops no vein at the top of the band and half of them at its bottom, where the size
            // has grown by half: silver's 16 becomes 24 there, before the random factor.
            if (!dice.Chance(down / 2))
                GrowVein(land, dice, x, y, vein.ore, static_cast<int>(size));
        }
    }
}

} // namespace Quorvale::Bake
