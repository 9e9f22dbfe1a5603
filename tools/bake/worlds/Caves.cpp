/*
 * Opens up the underground in separate passes over one Land. CarveCaves cuts caves out of noise,
 * DigDescents winds tunnels down from the surface, CarveHalls and CarveGeodes set special places
 * into plain cavern, and FinishCaveMouths and WearCaves tidy the result. The passes speak to each
 * other through the cells: kept marks ground to be left alone, and zone tells which theme applies
 * and where a hall may go. Rows count upwards, so a smaller y is deeper.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"
#include "bake/worlds/Rooms.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale::Bake {
namespace {

using enum ItemId;

constexpr int LowestCave = Land::UnderworldTop - 10;

void Dig(Land& land, int x, int y, float radiusX, float radiusY)
{
    land.ForEachInOval(x, y, radiusX, radiusY, [](Cell& cell, int, int) { cell.Clear(); });
}

// How far a cell is from the line on which the noise is zero, in cells.
float DistanceToZero(const std::vector<float>& row, const std::vector<float>& rowBelow, int x)
{
    // Reads the cell to the left, so x must be at least 1.
    const float across = row[x] - row[x - 1];
    const float up = row[x] - rowBelow[x];
    // Value divided by slope: a noise of 0.1 that changes by 0.046 per cell is 0.1 / 0.05 = 2
    // cells from its line. The small addend keeps flat noise from dividing by zero.
    return std::abs(row[x]) / (std::sqrt(across * across + up * up) + 0.004f);
}

// A web of passages along the zero lines of a noise. Two webs cross each other and so join up.
class Passages final {
public:
    Passages(Dice& dice, float width, float height) : _lines(dice, width, height, 2), _girth(dice, 90, 70) {}

    // Must be called with y rising by one each time, since the row of the last call is taken as
    // the row below. Only the first call fetches that row itself. A skipped row would falsify the
    // upward slope in DistanceToZero.
    void MoveTo(int y)
    {
        _rowBelow = _row.empty() ? _lines.Row(y - 1) : _row;
        _row = _lines.Row(y);
        _girthRow = &_girth.Row(y);
    }

    // Passages are either wide enough to walk or pinched shut, seldom in between.
    bool Opens(int x, float scale, float roughness) const
    {
        // A quick way out before the square root; noise this far from zero is treated as closed
        // whatever its slope.
        if (std::abs(_row[x]) > 0.3f)
            return false;
        const float girth = (*_girthRow)[x];
        // The first factor shuts the passage where girth is low: a half width of 0 is never
        // undercut by a distance. Where it is fully open, girth 0.4 with no roughness gives 2.9 +
        // 1.0 = 3.9 cells, and girth 0 with roughness -0.5 gives 1.2, raised to 1.9.
        const float halfWidth =
            Ramp(girth, -0.42f, -0.3f) * std::max(2.9f + std::max(girth, 0.0f) * 2.5f + 3.4f * roughness, 1.9f);
        return DistanceToZero(_row, _rowBelow, x) < halfWidth * scale;
    }

private:
    NoiseRows _lines;
    NoiseRows _girth;
    std::vector<float> _row;
    std::vector<float> _rowBelow;
    const std::vector<float>* _girthRow = nullptr;
};

// Winds from a cave mouth to the underworld in long bends, never too steep to walk.
void DigDescent(Land& land, Dice& dice, int mouthX, int lowestRow)
{
    const Noise slope(dice, 22, 1, 2);
    const Noise girth(dice, 16, 1, 2);
    // Into the hillside.
    int side = land.Surface(mouthX + 12) > land.Surface(mouthX - 12) ? 1 : -1;
    int x = mouthX;
    auto y = static_cast<float>(land.Surface(x) + 3);
    // Ends at lowestRow unless the tunnel breaks into the underworld first. Only that second
    // ending is recorded in descentEnds.
    for (int step = 0, untilBend = dice.Between(45, 80); y > static_cast<float>(lowestRow); ++step) {
        const float radius = 3.3f + 1.3f * girth.At(step) * Ramp(static_cast<float>(step), 5, 25);
        Dig(land, x, static_cast<int>(y), radius + 0.6f, radius);
        x += side;
        // One column sideways goes with at most one row down, which keeps the slope walkable. The
        // first 30 steps drop by at least half a row each, to get away from the surface; later
        // ones may climb by up to 0.2.
        y -= std::clamp(0.5f + 0.9f * slope.At(step), step < 30 ? 0.5f : -0.2f, 1.0f);
        if (y < Land::UnderworldTop - 8 && !land.IsSolid(x, static_cast<int>(y) - 7)) {
            Dig(land, x, static_cast<int>(y) - 3, 4, 5);
            land.descentEnds.emplace_back(x, static_cast<int>(y));
            return;
        }
        // Looks nine columns ahead for kept ground and turns back before digging into it. The
        // first steps are exempt.
        const bool blocked = step > 24 && land.At(x + 9 * side, static_cast<int>(y) - 3).kept;
        if (--untilBend <= 0 || blocked) {
            // The turning point is dug wider than the tunnel, leaving room where the two legs
            // meet.
            Dig(land, x, static_cast<int>(y), 7.0f, 5.0f);
            side = -side;
            untilBend = dice.Between(35, 120);
        }
    }
}

// Rows top and bottom bound the centre of a hall, not its extent. The radii are sizes before the
// random scale.
struct Hall {
    Zone zone;
    int count;
    int top;
    int bottom;
    float radiusX;
    float radiusY;
};

constexpr Hall Halls[] = {
    {Zone::Marble, 8, 690, 300, 62, 24},
    {Zone::Granite, 8, 600, 220, 46, 36},
    {Zone::Nest, 16, 700, 230, 30, 19},
};

// Rows of pillars, in the background.
bool IsPillar(int x)
{
    return x % 11 < 3;
}

void CarveHall(Land& land, Dice& dice, const Hall& hall, int centreX, int centreY)
{
    const Theme& theme = ThemeOf(hall.zone);
    const Noise outline(dice, 24, 18, 2);
    const Noise ledges(dice, 22, 9);
    const float scale = dice.Within(0.8f, 1.2f);
    const float radiusX = hall.radiusX * scale;
    const float radiusY = hall.radiusY * scale;
    // The oval is larger than the hall because the noise pushes the edge in and out; the distance
    // test below decides what belongs to it.
    land.ForEachInOval(centreX, centreY, radiusX * 1.3f, radiusY * 1.3f, [&](Cell& cell, int x, int y) {
        const float u = static_cast<float>(x - centreX) / radiusX;
        const float v = static_cast<float>(y - centreY) / radiusY;
        const float distance = std::sqrt(u * u + v * v) + 0.2f * outline.At(x, y);
        if (distance > 1.05f)
            return;
        cell.zone = hall.zone;
        if (distance < 0.95f)
            cell.wall = theme.rockWall;
        const bool isMarble = hall.zone == Zone::Marble;
        // Marble halls get a level floor: with a radius of 24, cells lower than 0.35 * 24 = 8.4
        // rows under the centre stay rock. Other halls are open except where the noise leaves
        // ledges.
        const bool open = distance < 0.72f && (isMarble ? v > -0.35f : ledges.At(x, y) < 0.3f);
        if (open) {
            cell.Clear();
            // Takes the back wall away between the pillars, so the background shows through there.
            if (isMarble && !IsPillar(x))
                cell.wall = Air;
        } else if (cell.solid || distance < 0.72f) {
            // Inside 0.72 even empty cells are filled, which makes the floor and the ledges whole.
            // In the shell beyond, only solid cells turn to the hall's rock, so caves that reach
            // it stay open as entrances.
            cell.Fill(theme.rock);
        }
    });
}

bool IsPlainCavern(const Land& land, Area area)
{
    // Nine sample points stand for the whole area. CarveHall changes the zone of its cells, so a
    // finished hall shows up here and keeps later ones off.
    for (const int x : {area.left, area.Span().Middle(), area.right}) {
        for (const int y : {area.bottom, (area.bottom + area.top) / 2, area.top}) {
            if (land.At(x, y).zone != Zone::Cavern)
                return false;
        }
    }
    return land.IsUnclaimed(area);
}

struct Geode {
    ItemId gem;
    ItemId wall;
    int top;
    int bottom;
};

constexpr Geode Geodes[] = {
    {AmethystOre, AmethystWall, 700, 560}, {TopazOre, TopazWall, 660, 500}, {SapphireOre, SaphireWall, 580, 400},
    {EmeraldOre, EmeraldWall, 500, 320},   {RubyOre, RubyWall, 400, 220},   {DiamondOre, DiamondWall, 300, 180},
};

} // namespace

void CarveCaves(Land& land, Dice& dice)
{
    Passages galleries(dice, 150, 62);
    Passages chimneys(dice, 105, 95);
    NoiseRows caverns(dice, 84, 44, 3);
    NoiseRows pockets(dice, 30, 18, 2);
    NoiseRows roughness(dice, 17, 11, 2);
    // Goes row by row from below, as Passages::MoveTo requires.
    for (int y = LowestCave; y < Land::GroundCeiling; ++y) {
        galleries.MoveTo(y);
        chimneys.MoveTo(y);
        const auto& cavern = caverns.Row(y);
        const auto& pocket = pockets.Row(y);
        const auto& rough = roughness.Row(y);
        // From 0 at row 900 to 1 at row 560; deeper down, caverns become commoner and passages
        // wider.
        const float deep = Ramp(static_cast<float>(y), 900, 560);
        // Starts at 1 because Opens looks at the column to the left.
        for (int x = 1; x < Land::Width; ++x) {
            Cell& cell = land.At(x, y);
            const int depth = land.surface[x] - y;
            if (depth < 10 || cell.kept)
                continue;
            // A crust is left under the turf and over the underworld; only the descents break through.
            const float crust = std::max(Ramp(static_cast<float>(depth), 26, 9),
                                         Ramp(static_cast<float>(y), LowestCave + 26, LowestCave));
            // The lower this line, the more is opened. Deep down it is 0.43, so a cavern noise of
            // 0.4 with roughness 0.5 gives 0.445 and opens; in the jungle the line drops to 0.29.
            // Full crust adds 1.
            const float cavernLine = Mix(0.7f, 0.43f, deep) - (cell.zone == Zone::Jungle ? 0.14f : 0) + crust;
            const float scale = Mix(0.9f, 1.1f, deep) * (1 - crust);
            if (cavern[x] + 0.09f * rough[x] > cavernLine || pocket[x] > 0.63f + crust ||
                galleries.Opens(x, scale, rough[x]) || (depth > 50 && chimneys.Opens(x, scale * 0.9f, rough[x])))
                cell.Clear();
        }
    }
}

void DigDescents(Land& land, Dice& dice)
{
    constexpr int Spacing = 140;
    int count = 0;
    // One mouth per stretch of 140 columns, at an offset of 0 to 100, so neighbouring mouths are
    // at least 40 columns apart. A stretch without a free place after 30 tries gets none.
    for (int first = Land::Shore + 90; first < Land::Width - Land::Shore - Spacing; first += Spacing) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const int x = first + dice.Between(0, Spacing - 40);
            if (!land.IsUnclaimed({x - 38, land.Surface(x) - 26, x + 38, land.Surface(x) + 4}))
                continue;
            // Every second descent goes on to the underworld; the others stop somewhere between
            // rows 720 and 850.
            DigDescent(land, dice, x, ++count % 2 == 0 ? Land::UnderworldTop - 46 : dice.Between(720, 850));
            break;
        }
    }
}

void CarveHalls(Land& land, Dice& dice)
{
    for (const Hall& hall : Halls) {
        // A hall scaled by 1.2 and cut off at 1.05 spans 1.26 radii; 1.4 leaves some room for the
        // noise.
        const auto reachX = static_cast<int>(hall.radiusX * 1.4f);
        const auto reachY = static_cast<int>(hall.radiusY * 1.4f);
        for (int made = 0, attempts = 400; made < hall.count && attempts > 0; --attempts) {
            const int x = dice.Between(150, Land::Width - 150);
            const int y = dice.Between(hall.bottom, hall.top);
            if (IsPlainCavern(land, {x - reachX, y - reachY, x + reachX, y + reachY})) {
                CarveHall(land, dice, hall, x, y);
                ++made;
            }
        }
    }
}

void CarveGeodes(Land& land, Dice& dice)
{
    for (const Geode& geode : Geodes) {
        for (int made = 0, attempts = 200; made < 4 && attempts > 0; --attempts) {
            const int x = dice.Between(60, Land::Width - 60);
            const int y = dice.Between(geode.bottom, geode.top);
            if (!IsPlainCavern(land, {x - 14, y - 11, x + 14, y + 11}))
                continue;
            const float radius = dice.Within(5.2f, 7.5f);
            // Three nested ovals, from the outside in: a stone shell, a ring with gems in half its
            // rock, and the hollow. Each overwrites part of the one before, so the order matters.
            land.ForEachInOval(x, y, radius + 4, radius + 1.5f, [&](Cell& cell, int, int) {
                cell.wall = geode.wall;
                if (cell.solid)
                    cell.tile = Stone;
            });
            land.ForEachInOval(x, y, radius + 2.5f, radius, [&](Cell& cell, int, int) {
                if (cell.solid && dice.Chance(0.5f))
                    cell.tile = geode.gem;
            });
            Dig(land, x, y, radius + 1, radius - 1.4f);
            ++made;
        }
    }
}

// A cave mouth cuts the way along the surface. Ledges up its steep side mend that, and the wall
// behind it is cut back to an arch under the lip.
void FinishCaveMouths(Land& land, Dice&)
{
    // On whole ground this gives the row just above the surface; inside a mouth it gives the
    // mouth's floor, at or below the surface.
    const auto groundAt = [&](int x) { return land.FloorBelow(x, land.Surface(x) + 1); };
    for (int x = 3; x < Land::Width - 3; ++x) {
        for (const int side : {-1, 1}) {
            const Columns ledge{std::min(x, x - 2 * side), std::max(x, x - 2 * side)};
            const int lip = groundAt(x + side);
            // Steps of up to four rows are left as they are. With the lip at 800 and the ground at
            // 795, ledges are built from 795 to 797.
            if (lip - groundAt(x) <= 4 || land.At(x, lip).kept)
                continue;
            BuildLadder(land, ledge, groundAt(x), lip - 3);
            for (int away = 0, column = x; groundAt(column) <= land.Surface(column); ++away, column -= side) {
                // The cut deepens with the square of the distance from the lip: one row under it
                // at first, eight rows at seven columns away, but never further than the row under
                // the floor.
                const int lowest = std::max(lip - 1 - away * away / 7, groundAt(column) - 1);
                land.Paper({column, lowest, column, land.Surface(column)}, Air);
            }
        }
    }
}

// Takes away crumbs of rock and fills pinholes.
void WearCaves(Land& land, Dice&)
{
    // The second round catches crumbs and pinholes that the first one leaves. Cells change in
    // place, so the counts already include changes to the left and below.
    for (int round = 0; round < 2; ++round) {
        for (int y = 1; y < Land::GroundCeiling; ++y) {
            Cell* row = &land.At(0, y);
            const Cell* below = &land.At(0, y - 1);
            const Cell* above = &land.At(0, y + 1);
            for (int x = 1; x < Land::Width - 1; ++x) {
                const int neighbours = row[x - 1].solid + row[x + 1].solid + below[x].solid + above[x].solid;
                if (row[x].kept)
                    continue;
                // A solid cell with at most one solid neighbour goes; an empty one with three or
                // more is filled, but only under the surface. Dirt zones are filled with stone
                // below CavernsTop.
                if (row[x].solid && neighbours <= 1)
                    row[x].Clear();
                else if (!row[x].solid && neighbours >= 3 && y < land.surface[x])
                    row[x].Fill(ThemeOf(row[x].zone).soil == Dirt && y < Land::CavernsTop ? Stone
                                                                                          : ThemeOf(row[x].zone).soil);
            }
        }
    }
}

} // namespace Quorvale::Bake
