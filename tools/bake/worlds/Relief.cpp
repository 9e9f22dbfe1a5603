/*
 * Works out how high the ground stands in each column, before there are any blocks. ShapeRelief
 * mixes noise of several widths into one height per column, blends in the desert, snow, jungle and
 * coast, levels the dungeon's site and then smooths the steps. SinkLakes later digs basins into
 * that line and records them in land.lakes. What the functions share is land.surface, the topmost
 * ground row of each column.
 */
#include "bake/worlds/Relief.h"

#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorvale::Bake {
namespace {

constexpr float MeanHeight = 958;
constexpr int BeachWidth = 36;
constexpr int CastleHalfWidth = 50;

// 1 well inside the region, 0 outside it.
float ShareOf(Columns region, int x, float edge)
{
    // The distance to the nearer border is negative outside, so the share starts to rise 20
    // columns before the region and is full `edge` columns within it.
    return Ramp(static_cast<float>(std::min(x - region.first, region.last - x)), -20, edge);
}

// From the foot of the dunes down the beach to the sea bed. `inland` counts from the world's end.
float CoastHeight(int seaLevel, int inland, float roughness)
{
    // Negative towards the sea. With a roughness of 0, a column 230 cells out lies 2 + 30 + 36 =
    // 68 rows below sea level.
    const auto fromShore = static_cast<float>(inland - Land::Shore);
    const float beach = std::clamp(fromShore, -16.0f, 60.0f) / 8;
    const float shelf = Ramp(fromShore, -4, -85) * (30 + 5 * roughness);
    const float deep = Ramp(fromShore, -90, -230) * (36 + 9 * roughness);
    return static_cast<float>(seaLevel) + beach - shelf - deep;
}

// Walkers step up one row by themselves, so no step is higher, and no bump or dip is one column wide.
void MakeWalkable(std::vector<int>& surface)
{
    // Both sweeps only lower columns. Heights 10, 14, 10 become 10, 11, 10, and the last loop
    // flattens the remaining bump to 10, 10, 10.
    for (int x = 1; x < Land::Width; ++x)
        surface[x] = std::min(surface[x], surface[x - 1] + 1);
    for (int x = Land::Width - 2; x >= 0; --x)
        surface[x] = std::min(surface[x], surface[x + 1] + 1);
    for (int x = 1; x < Land::Width - 1; ++x) {
        if (surface[x - 1] == surface[x + 1])
            surface[x] = surface[x - 1];
    }
}

void SinkLake(Land& land, Dice& dice, Columns lake)
{
    // The lower bank sets the level, so that the bed lies below both.
    const int level = std::min(land.surface[lake.first - 1], land.surface[lake.last + 1]);
    const float depth = dice.Within(0.15f, 0.22f) * static_cast<float>(lake.Width());
    for (int x = lake.first; x <= lake.last; ++x) {
        const auto fromBank = static_cast<float>(std::min(x - lake.first, lake.last - x));
        const float fromMiddle = 1 - fromBank / (static_cast<float>(lake.Width()) / 2);
        // A parabola: 1 row at the rims and 1 + depth in the middle. A width of 40 and a share of
        // 0.15 give a depth of 6, so the middle sinks by about 7.
        const float sunk = 1 + depth * (1 - fromMiddle * fromMiddle);
        land.surface[x] = level - static_cast<int>(sunk);
    }
    land.lakes.push_back(lake);
}

// The lowest place in the stretch where a lake of this width finds two banks of nearly one height.
std::optional<Columns> FindValley(const Land& land, Columns stretch, int width)
{
    std::optional<Columns> best;
    for (int x = stretch.first; x + width <= stretch.last; ++x) {
        const Columns lake{x, x + width};
        // Besides uneven banks, this rules out lakes whose middle is within 300 columns of the
        // spawn or 130 of the dungeon.
        if (std::abs(land.surface[lake.first - 1] - land.surface[lake.last + 1]) > 1 ||
            std::abs(lake.Middle() - land.plan.spawnX) < 300 || std::abs(lake.Middle() - land.plan.dungeonX) < 130)
            continue;
        if (!best || land.surface[lake.Middle()] < land.surface[best->Middle()])
            best = lake;
    }
    return best;
}

} // namespace

// The columns widened by blendWidth on both sides must lie inside the world, since the surface is
// indexed directly.
void LevelGround(Land& land, Columns columns, int height, int blendWidth)
{
    for (int x = columns.first - blendWidth; x <= columns.last + blendWidth; ++x) {
        const int outside = std::max({columns.first - x, x - columns.last, 0});
        const float natural = Ramp(static_cast<float>(outside), 0, static_cast<float>(blendWidth));
        const auto blended = static_cast<int>(
            std::floor(Mix(static_cast<float>(height), static_cast<float>(land.surface[x]), natural) + 0.5f));
        // Allows at most one row of difference per column away from the level part: three columns
        // out, the ground is within three rows of `height`. Inside the columns it is exactly
        // `height`.
        land.surface[x] = std::clamp(blended, height - outside, height + outside);
    }
}

void ShapeRelief(Land& land, Dice& dice)
{
    const WorldPlan& plan = land.plan;
    const Noise swell(dice, 420, 1);
    const Noise hills(dice, 125, 1, 3);
    const Noise dunes(dice, 70, 1);
    const Noise peaks(dice, 270, 1, 2);
    const Noise knolls(dice, 44, 1, 2);

    for (int x = 0; x < Land::Width; ++x) {
        // Full within 60 columns of the spawn and gone at 420. It takes up to 55 percent off the
        // swell and the hills, so the land near home is gentler.
        const float nearHome = Ramp(static_cast<float>(std::abs(x - plan.spawnX)), 420, 60);
        float height = MeanHeight + (26 * swell.At(x) + 19 * hills.At(x)) * (1 - 0.55f * nearHome);
        height =
            Mix(height, MeanHeight - 10 + 8 * swell.At(x) + 17 * std::abs(dunes.At(x)), ShareOf(plan.desert, x, 70));
        // Taking away the absolute value makes sharp crests where the noise crosses zero. The
        // dunes add theirs, which makes sharp troughs instead.
        height = Mix(height, MeanHeight + 36 - 40 * std::abs(peaks.At(x)) + 6 * hills.At(x) + 4 * knolls.At(x),
                     ShareOf(plan.snow, x, 190));
        height = Mix(height, MeanHeight - 14 + 20 * hills.At(x) + 6 * knolls.At(x), ShareOf(plan.jungle, x, 90));

        const int inland = std::min(x, Land::Width - 1 - x);
        const float ashore = Ramp(static_cast<float>(inland), Land::Shore + BeachWidth, Land::Shore + 190);
        // Mixed in last, so that the coast wins over any region that reaches it.
        height = Mix(CoastHeight(plan.seaLevel, inland, knolls.At(x)), height, ashore);
        // LayStrata fills no row from GroundCeiling up, so the surface must stay below it.
        land.surface[x] = std::min(static_cast<int>(height), Land::GroundCeiling - 1);
    }
    LevelGround(land, {plan.dungeonX - CastleHalfWidth, plan.dungeonX + CastleHalfWidth},
                land.surface[plan.dungeonX] + 4, 60);
    // Has to follow LevelGround, whose outer edge may still leave a step higher than one row.
    MakeWalkable(land.surface);
}

void SinkLakes(Land& land, Dice& dice)
{
    constexpr int Stretch = 290;
    // At most one lake a stretch. The margins of 30 columns at both ends keep lakes of
    // neighbouring stretches about 60 columns apart.
    for (int first = 470; first + Stretch < Land::Width - 440; first += Stretch) {
        const int middle = first + Stretch / 2;
        const int width = land.plan.desert.Contains(middle) ? dice.Between(18, 26) : dice.Between(30, 62);
        if (const auto valley = FindValley(land, {first + 30, first + Stretch - 30}, width))
            SinkLake(land, dice, *valley);
    }
}

} // namespace Quorvale::Bake
