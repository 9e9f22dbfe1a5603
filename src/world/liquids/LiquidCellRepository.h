#pragma once

#include "core/Vector2i.h"
#include "world/liquids/IWorldAccessor.h"
#include "world/liquids/LiquidCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Quorvale {

// A pass reads only `current` cells and writes only `next` ones. Between passes the two are equal.
struct LiquidCellState {
    LiquidCell current;
    LiquidCell next;

    // Found when the cell first flows.
    LiquidCellState* top = nullptr;
    LiquidCellState* bottom = nullptr;
    LiquidCellState* left = nullptr;
    LiquidCellState* right = nullptr;

    void Update(const LiquidCell& cell)
    {
        current.TryUpdate(cell);
        next = current;
    }

    void Clear()
    {
        current.Clear();
        next.Clear();
    }
};

// The cells that the simulation knows: those with liquid that have been disturbed, and their neighbours. They are
// visited in the order they became known. Whatever reads the world needs the world lock.
class LiquidCellRepository final {
public:
    explicit LiquidCellRepository(IWorldAccessor& accessor) : _accessor(accessor) {}

    // Null for a cell that is not known.
    LiquidCellState* ExtractCell(Vector2i pos) const;

    // The cell to read again after a change at pos: itself when it is known, else the first with liquid among it and
    // its neighbours. Reads the world.
    std::optional<Vector2i> FindCellToWake(Vector2i pos) const;
    // Reads a cell from the world; false when the world has no such cell.
    bool UpdateWaterByUser(Vector2i pos);

    // The cells with liquid. The list holds until the next call, or until cells are forgotten.
    std::span<LiquidCellState* const> GetWaters();
    std::vector<Vector2i> WetPositions() const;
    // Links a cell to its neighbours, reading unknown ones from the world; where it has none there is ground.
    void LinkNeighbors(LiquidCellState& state);
    // The cells that this pass has changed. The list holds as long as that of GetWaters.
    std::span<LiquidCellState* const> GetChanged();

    // Forgets the cells of some columns; answers those that held liquid.
    std::vector<Vector2i> ForgetColumns(int x, int sizeX);
    // Forgets the cells that neither hold liquid nor border any.
    void ClearUnused();

private:
    LiquidCellState& GetNeighbor(Vector2i pos);
    LiquidCellState& Store(const LiquidCell& cell);
    std::optional<Vector2i> HasConnectionToWater(Vector2i pos) const;
    std::optional<Vector2i> HasWaterInTheWorld(Vector2i pos) const;
    void ForgetIf(const std::function<bool(const LiquidCell&)>& forget);

    IWorldAccessor& _accessor;
    std::vector<std::unique_ptr<LiquidCellState>> _cells;
    std::unordered_map<Vector2i, LiquidCellState*> _byPosition;
    std::vector<LiquidCellState*> _waters;
    std::vector<LiquidCellState*> _changed;
};

} // namespace Quorvale
