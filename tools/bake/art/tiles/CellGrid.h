#pragma once

#include "bake/art/tiles/TileLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Bake {

// Which cells of one atlas are taken, and by what.
class CellGrid final {
public:
    explicit CellGrid(int side) : _side(side), _owners(size_t(side * side)) {}

    // The cells of the rectangle, row by row from its lower left. Throws ArtError if one is taken or off the grid.
    std::vector<Cell> Take(const std::string& owner, Cell corner, Cell size = {1, 1});

    // Takes the highest free rectangle, or the leftmost that starts in `row`.
    std::vector<Cell> TakeAnywhere(const std::string& owner, Cell size, std::optional<int> row = {});

private:
    bool IsFree(Cell corner, Cell size) const;

    int _side;
    std::vector<std::string> _owners;
};

} // namespace Quorvale::Bake
