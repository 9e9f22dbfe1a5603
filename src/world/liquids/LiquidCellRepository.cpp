/*
 * Keeps the known cells in a list, which owns them and sets the order of visits, and in a map from
 * position to the same objects. Cells enter through Store, when a change is read from the world or
 * a cell is linked to its neighbours. They leave through ForgetIf, which keeps list and map in
 * step and drops the links between the cells that stay. Each cell is allocated on its own, so
 * pointers to it survive the growth of the list.
 */
#include "world/liquids/LiquidCellRepository.h"

namespace Quorvale {
namespace {

// The first of the cell and its four neighbours to pass a test.
template <class Test>
std::optional<Vector2i> FindAround(Vector2i pos, Test test)
{
    if (test(pos))
        return pos;
    for (const Vector2i direction : Vector2i::Directions) {
        if (test(pos + direction))
            return pos + direction;
    }
    return std::nullopt;
}

} // namespace

LiquidCellState* LiquidCellRepository::ExtractCell(Vector2i pos) const
{
    const auto found = _byPosition.find(pos);
    return found == _byPosition.end() ? nullptr : found->second;
}

std::optional<Vector2i> LiquidCellRepository::FindCellToWake(Vector2i pos) const
{
    // The cheap lookups come first; the world is read only when neither the cell nor a wet
    // neighbour is known.
    if (ExtractCell(pos))
        return pos;
    if (const auto known = HasConnectionToWater(pos))
        return known;
    return HasWaterInTheWorld(pos);
}

// What the world holds replaces both current and next, so a flow still pending in the cell is
// dropped. A known cell that the world no longer has is emptied but stays in the list.
bool LiquidCellRepository::UpdateWaterByUser(Vector2i pos)
{
    const std::optional<LiquidCell> cell = _accessor.GetWaterCell(pos.x, pos.y);
    LiquidCellState* state = ExtractCell(pos);
    if (state && cell)
        state->Update(*cell);
    else if (state)
        state->Clear();
    else if (cell)
        Store(*cell);
    return cell.has_value();
}

std::span<LiquidCellState* const> LiquidCellRepository::GetWaters()
{
    _waters.clear();
    for (const auto& state : _cells) {
        if (!state->current.IsEmpty())
            _waters.push_back(state.get());
    }
    return _waters;
}

std::vector<Vector2i> LiquidCellRepository::WetPositions() const
{
    std::vector<Vector2i> positions;
    for (const auto& state : _cells) {
        if (!state->current.IsEmpty())
            positions.push_back(state->current.Position());
    }
    return positions;
}

void LiquidCellRepository::LinkNeighbors(LiquidCellState& state)
{
    const Vector2i pos = state.current.Position();
    state.top = &GetNeighbor(pos + Vector2i::Up);
    state.bottom = &GetNeighbor(pos + Vector2i::Down);
    state.left = &GetNeighbor(pos + Vector2i::Left);
    state.right = &GetNeighbor(pos + Vector2i::Right);
}

std::span<LiquidCellState* const> LiquidCellRepository::GetChanged()
{
    _changed.clear();
    // Flows that cancel out do not count: a cell that lost 50 and gained 50 is left out.
    for (const auto& state : _cells) {
        if (!state->current.Equals(state->next))
            _changed.push_back(state.get());
    }
    return _changed;
}

std::vector<Vector2i> LiquidCellRepository::ForgetColumns(int x, int sizeX)
{
    std::vector<Vector2i> wet;
    ForgetIf([&](const LiquidCell& cell) {
        if (cell.x < x || cell.x >= x + sizeX)
            return false;
        if (!cell.IsEmpty())
            wet.push_back(cell.Position());
        return true;
    });
    return wet;
}

// Obsidian is kept: the world may not have been given its block yet.
void LiquidCellRepository::ClearUnused()
{
    // The test covers the cell itself as well as its neighbours, so wet cells stay.
    ForgetIf([this](const LiquidCell& cell) { return !cell.isObsidian && !HasConnectionToWater(cell.Position()); });
}

LiquidCellState& LiquidCellRepository::GetNeighbor(Vector2i pos)
{
    if (LiquidCellState* known = ExtractCell(pos))
        return *known;
    return Store(_accessor.GetWaterCell(pos.x, pos.y).value_or(LiquidCell{.x = pos.x, .y = pos.y, .isGround = true}));
}

LiquidCellState& LiquidCellRepository::Store(const LiquidCell& cell)
{
    LiquidCellState& state = *_cells.emplace_back(std::make_unique<LiquidCellState>());
    // The position must be set here, because Update copies contents only and would leave the cell
    // at (0,0).
    state.current = {.x = cell.x, .y = cell.y};
    state.Update(cell);
    // An entry already in the map would not be replaced, so callers look the position up first.
    _byPosition.emplace(cell.Position(), &state);
    return state;
}

std::optional<Vector2i> LiquidCellRepository::HasConnectionToWater(Vector2i pos) const
{
    return FindAround(pos, [this](Vector2i at) {
        const LiquidCellState* state = ExtractCell(at);
        return state && !state->current.IsEmpty();
    });
}

std::optional<Vector2i> LiquidCellRepository::HasWaterInTheWorld(Vector2i pos) const
{
    return FindAround(pos, [this](Vector2i at) {
        const std::optional<LiquidCell> cell = _accessor.GetWaterCell(at.x, at.y);
        return cell && !cell->IsEmpty();
    });
}

void LiquidCellRepository::ForgetIf(const std::function<bool(const LiquidCell&)>& forget)
{
    // The map entry goes while the test runs, before the list destroys the cell. ClearUnused looks
    // up neighbours during this same sweep and would otherwise reach cells already destroyed.
    const auto forgotten = std::erase_if(_cells, [&](const auto& state) {
        return forget(state->current) && _byPosition.erase(state->current.Position()) > 0;
    });
    if (forgotten == 0)
        return;
    // Any cell that stays may point to one that is gone. A null top also tells the processor to
    // link the cell again.
    for (const auto& state : _cells)
        state->top = state->bottom = state->left = state->right = nullptr;
}

} // namespace Quorvale
