/*
 * Hands out the cells of a square atlas, each to one named owner. Take claims a rectangle at a
 * given corner; TakeAnywhere searches for a free one with IsFree and claims it through Take.
 */
#include "bake/art/tiles/CellGrid.h"

#include "bake/art/ArtError.h"

namespace Quorvale::Bake {

std::vector<Cell> CellGrid::Take(const std::string& owner, Cell corner, Cell size)
{
    if (corner.x < 0 || corner.y < 0 || corner.x + size.x > _side || corner.y + size.y > _side)
        throw ArtError("{} lies outside its atlas", owner);
    std::vector<Cell> cells;
    for (int y = corner.y; y < corner.y + size.y; ++y)
        for (int x = corner.x; x < corner.x + size.x; ++x) {
            std::string& current = _owners[size_t(y) * size_t(_side) + size_t(x)];
            // An empty name means a free cell, so an owner's name must not be empty.
            if (!current.empty())
                throw ArtError("{} and {} both want the cell {} {}", current, owner, x, y);
            current = owner;
            cells.emplace_back(x, y);
        }
    return cells;
}

std::vector<Cell> CellGrid::TakeAnywhere(const std::string& owner, Cell size, std::optional<int> row)
{
    // The search goes from the highest y that fits down to 0: side 8 and height 2 start at 6. A
    // given `row` admits only that y.
    for (int y = _side - size.y; y >= 0; --y)
        for (int x = 0; x + size.x <= _side; ++x)
            if (y == row.value_or(y) && IsFree({x, y}, size))
                return Take(owner, {x, y}, size);
    throw ArtError("there is no room left for {}", owner);
}

// Bounds are not checked here; the caller keeps the rectangle inside the grid.
bool CellGrid::IsFree(Cell corner, Cell size) const
{
    for (int y = corner.y; y < corner.y + size.y; ++y)
        for (int x = corner.x; x < corner.x + size.x; ++x)
            if (!_owners[size_t(y) * size_t(_side) + size_t(x)].empty())
                return false;
    return true;
}

} // namespace Quorvale::Bake
