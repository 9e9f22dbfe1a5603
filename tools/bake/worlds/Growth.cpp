/*
 * Covers the finished ground with growth: grass, trees, hedges, and coral and shells on the sea
 * floor. GrowTurf has to run before PlantTrees and GrowHedges, because both decide by the kind of
 * grass they find in the top cell. StockSeas looks only at ocean columns under water and does not
 * depend on the grass.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Objects.h"
#include "bake/worlds/Passes.h"

#include <algorithm>

namespace Quorvale::Bake {
namespace {

using enum ItemId;

bool MeetsAir(const Land& land, int x, int y)
{
    // The two cells diagonally below are left out, so air touching only a lower corner does not
    // count. Neither does a flooded neighbour.
    for (const Vector2i step : {Vector2i{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}}) {
        const Cell& neighbour = land.At(x + step.x, y + step.y);
        if (!neighbour.solid && neighbour.IsDry())
            return true;
    }
    return false;
}

bool IsNearLake(const Land& land, int x, int reach)
{
    // Both bounds are exclusive: for a lake from 100 to 140 and a reach of 20, columns 81 to 159
    // are near.
    return std::ranges::any_of(land.lakes,
                               [&](Columns lake) { return x > lake.first - reach && x < lake.last + reach; });
}

// Answers how many columns to leave free after it.
int PlantFor(Land& land, Dice& dice, int x, float lushness)
{
    const int y = land.Surface(x) + 1;
    const auto plant = [&](Tree tree, int shortest, int tallest) {
        return PlantTree(land, x, y, tree, dice.Between(shortest, tallest), &dice);
    };
    // A tree on a step would keep it from being rounded off.
    if (!land.IsSolid(x - 1, y - 1) || !land.IsSolid(x + 1, y - 1))
        return 0;
    const Zone zone = land.SurfaceZone(x);
    switch (land.At(x, y - 1).tile) {
    // A failed planting answers 0, so the caller tries the very next column. Low lushness only
    // stretches the longest possible gap, here from 7 to 20.
    case GreenGrassBlock: return plant(Tree::Oak, 4, 7) ? dice.Between(4, lushness > -0.15f ? 7 : 20) : 0;
    case JungleGrassBlock: return plant(Tree::Mahogany, 4, 9) ? dice.Between(4, 7) : 0;
    case Snow:
    case SnowGrassBlock: return plant(Tree::Fir, 3, 5) ? dice.Between(3, lushness > 0 ? 6 : 18) : 0;
    case Sand:
        if (zone == Zone::Ocean || IsNearLake(land, x, 20))
            return plant(Tree::Palm, 4, 7) ? dice.Between(4, 9) : 0;
        return PlantCactus(land, dice, x, y) ? dice.Between(5, 20) : 0;
    default: return 0;
    }
}

} // namespace

void GrowTurf(Land& land, Dice& dice)
{
    const Noise reach(dice, 20, 1);
    for (int x = 0; x < Land::Width; ++x) {
        // Grass creeps some way into the cave mouths; in the jungle it lines every cave.
        const int lowest = land.Surface(x) - 16 - static_cast<int>(10 * reach.At(x));
        const bool jungly = x > land.plan.jungle.first - 120 && x < land.plan.jungle.last + 120;
        // The deeper start in the jungle serves mud alone, as dirt is still held to the limit.
        // Bare dirt turns to grass only in the surface row.
        for (int y = jungly ? Land::UnderworldTop : lowest; y <= land.Surface(x); ++y) {
            Cell& cell = land.At(x, y);
            if (cell.tile == Mud && MeetsAir(land, x, y))
                cell.tile = JungleGrassBlock;
            else if (cell.tile == Dirt && y >= lowest && (!cell.bare || y == land.Surface(x)) && MeetsAir(land, x, y))
                cell.tile =
                    x > land.plan.snow.first - 36 && x < land.plan.snow.last + 36 ? SnowGrassBlock : GreenGrassBlock;
        }
    }
}

void PlantTrees(Land& land, Dice& dice)
{
    const Noise groves(dice, 70, 1);
    for (int x = Land::Shore; x < Land::Width - Land::Shore; ++x)
        x += PlantFor(land, dice, x, groves.At(x));

    // The great caves of the jungle have trees of their own.
    for (int attempt = 0; attempt < 3000; ++attempt) {
        const int x = dice.Between(land.plan.jungle.first, land.plan.jungle.last);
        const int y = land.FloorBelow(x, dice.Between(300, 880));
        // A tree needs 7 by 13 cells that no other pass has claimed.
        if (land.At(x, y - 1).tile == JungleGrassBlock && land.IsUnclaimed({x - 3, y, x + 3, y + 12}))
            PlantTree(land, x, y, Tree::Mahogany, dice.Between(4, 9), &dice);
    }
}

void GrowHedges(Land& land, Dice& dice)
{
    for (int x = Land::Shore; x < Land::Width - Land::Shore; x += dice.Between(4, 14)) {
        const Columns columns{x, x + dice.Between(6, 20)};
        const ItemId turf = land.At(x, land.Surface(x)).tile;
        // Only the two end columns are compared. A mismatch moves on by the gap alone, not by the
        // whole stretch.
        if (turf != land.At(columns.last, land.Surface(columns.last)).tile || land.At(x, land.Surface(x) + 1).bare ||
            land.At(columns.last, land.Surface(columns.last) + 1).bare)
            continue;
        if (turf == JungleGrassBlock)
            GrowHedge(land, dice, columns, JungleWall);
        else if (turf == GreenGrassBlock && dice.Chance(0.55f))
            GrowHedge(land, dice, columns, dice.OneOf({GrassWall, FlowerWall}));
        x = columns.last;
    }
}

void StockSeas(Land& land, Dice& dice)
{
    const Noise reefs(dice, 22, 1);
    for (int x = 0; x < Land::Width; ++x) {
        const int y = land.Surface(x) + 1;
        if (land.SurfaceZone(x) != Zone::Ocean || land.At(x, y).IsDry() || !land.IsSolid(x - 1, y - 1) ||
            !land.IsSolid(x + 1, y - 1))
            continue;
        // Shells get their chance only where coral lost its own: 0.3 * 0.25 = 7.5% of columns on a
        // reef, 22.5% elsewhere.
        if (dice.Chance(reefs.At(x) > 0 ? 0.7f : 0.1f))
            Stand(land, x, y, Coral);
        else if (dice.Chance(0.25f))
            Stand(land, x, y, dice.OneOf({Starfish, Seashell}));
    }
}

} // namespace Quorvale::Bake
