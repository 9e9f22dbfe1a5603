/*
 * Protects the beds of seas and lakes, and later fills them, the lava lakes and the cave pools.
 * The beds are sealed before the digging passes and the liquids poured after them. Cells marked as
 * kept carry the state between passes: a pool that meets one counts it as a leak.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"
#include "bake/worlds/Underworld.h"

#include <algorithm>

namespace Quorvale::Bake {
namespace {

std::vector<Columns> Seas()
{
    // The right sea mirrors the left, and both are Shore + 13 columns wide.
    return {{0, Land::Shore + 12}, {Land::Width - Land::Shore - 13, Land::Width - 1}};
}

void Flood(Land& land, Columns basin, int level)
{
    for (int x = basin.first; x <= basin.last; ++x)
        land.ForEach({x, land.Surface(x) + 1, x, level}, [](Cell& cell, int, int) { cell.liquid = LiquidType::Water; });
}

// Raises a pool row by row from a cave floor, and stops at the last level that the cave can hold.
class PoolFiller final {
public:
    explicit PoolFiller(Land& land) : _land(land) {}

    void Fill(Vector2i floor, LiquidType liquid, int rows, std::size_t capacity)
    {
        _cells.clear();
        _liquid = liquid;
        std::size_t held = 0;
        bool sound = Wet(floor.x, floor.y);
        for (int level = floor.y; sound && level < floor.y + rows; ++level) {
            // The list is both queue and record, and grows while it is walked, hence the index and
            // the copied cell. Each level walks it again from the start, because cells below may
            // now spread up one row.
            for (std::size_t i = 0; sound && i < _cells.size(); ++i) {
                const auto [x, y] = _cells[i];
                sound = _cells.size() <= capacity && Wet(x - 1, y) && Wet(x + 1, y) && Wet(x, y - 1) &&
                        (y == level || Wet(x, y + 1));
            }
            if (sound)
                held = _cells.size();
        }
        // Drains what was added after the last level that held. If level 402 leaks, the cells of
        // 400 and 401 stay, but a pool of fewer than 8 cells is dried up entirely.
        for (std::size_t i = held < 8 ? 0 : held; i < _cells.size(); ++i)
            _land.At(_cells[i].x, _cells[i].y).liquid = LiquidType::None;
        for (const Vector2i cell : _cells)
            _land.At(cell.x, cell.y).kept |= !_land.At(cell.x, cell.y).IsDry();
    }

private:
    // False where the liquid would run into a building or another pool.
    bool Wet(int x, int y)
    {
        Cell& cell = _land.At(x, y);
        if (cell.solid)
            return true;
        if (cell.kept)
            return false;
        // A cell that is already wet here counts as this pool's own and is not listed twice.
        if (cell.IsDry()) {
            cell.liquid = _liquid;
            _cells.push_back({x, y});
        }
        return true;
    }

    Land& _land;
    LiquidType _liquid = LiquidType::None;
    std::vector<Vector2i> _cells;
};

} // namespace

// Nothing may be dug or built where it would drain a sea or a lake.
void SealBasins(Land& land, Dice&)
{
    std::vector<Columns> basins = Seas();
    basins.insert(basins.end(), land.lakes.begin(), land.lakes.end());
    for (const Columns basin : basins) {
        for (int x = basin.first - 4; x <= basin.last + 4; ++x)
            land.Keep({x, land.Surface(x) - 9, x, Land::GroundCeiling});
    }
}

void FillSeasAndLakes(Land& land, Dice&)
{
    for (const Columns sea : Seas())
        Flood(land, sea, land.plan.seaLevel);
    // The lower bank sets the level: banks at 812 and 815 give water up to row 812.
    for (const Columns lake : land.lakes)
        Flood(land, lake, std::min(land.Surface(lake.first - 1), land.Surface(lake.last + 1)));
    land.ForEach({0, 0, Land::Width - 1, LavaLevel}, [](Cell& cell, int, int) {
        if (!cell.solid && !cell.kept) {
            cell.liquid = LiquidType::Lava;
            // Keeps later pools from running into the lava.
            cell.kept = true;
        }
    });
}

void FillPools(Land& land, Dice& dice)
{
    constexpr int LavaLine = 370;
    PoolFiller filler(land);
    for (int attempt = 0; attempt < 7000; ++attempt) {
        const int x = dice.Between(1, Land::Width - 2);
        const int start = dice.Between(Land::UnderworldTop + 10, land.Surface(x) - 30);
        if (land.IsSolid(x, start))
            continue;
        const int y = land.FloorBelow(x, start);
        const Zone zone = land.At(x, y).zone;
        // A shaft may drop the floor into the underworld, so the row is checked again after the
        // fall.
        if (zone == Zone::Desert || zone == Zone::Nest || zone == Zone::Marble || y <= Land::UnderworldTop)
            continue;
        // The border is blurred by 25 rows each way: below row 345 it is always lava, from 395 up
        // always water.
        const bool lava = y + dice.Between(-25, 25) < LavaLine;
        const int rows = dice.Between(3, 11);
        filler.Fill({x, y}, lava ? LiquidType::Lava : LiquidType::Water, rows, dice.Chance(0.25f) ? 900 : 260);
    }
}

} // namespace Quorvale::Bake
