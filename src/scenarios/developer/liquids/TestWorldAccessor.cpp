/*
 * Stores liquids as levels from 0 to 128 and converts at the border with the simulation:
 * GetWaterCell turns levels into masses, and UpdateBlock turns masses back. Reads and edits alike
 * go through TileAt, which answers null outside the grid. Construction empties the grid and walls
 * its edge with ground.
 */
#include "scenarios/developer/liquids/TestWorldAccessor.h"

#include "core/MathHelper.h"

#include <algorithm>

namespace Quorvale {
namespace {

using LiquidConstants::MaxMass;

constexpr float VisibleSteps = 16;

// A step is 8 levels: 62 and 66 both round to step 8, while 70 gives 9.
int StepOf(int level)
{
    return MathHelper::RoundToInt(static_cast<float>(level) * VisibleSteps / TestWorldAccessor::FullLevel);
}

} // namespace

TestWorldAccessor::TestWorldAccessor(int width, int height) : _width(width), _height(height)
{
    InitWorld();
}

std::optional<LiquidCell> TestWorldAccessor::GetWaterCell(int x, int y)
{
    const Tile* tile = TileAt({x, y});
    if (!tile)
        return std::nullopt;
    // Multiplying before dividing matters in integers; the other way round, a level below 128
    // would become 0.
    return LiquidCell{.x = x,
                      .y = y,
                      .water = tile->water * MaxMass / FullLevel,
                      .lava = tile->lava * MaxMass / FullLevel,
                      .isGround = tile->isGround,
                      .isObsidian = tile->isObsidian,
                      .brickStyle = tile->brickStyle};
}

bool TestWorldAccessor::UpdateBlock(const LiquidCell& cell)
{
    Tile* tile = TileAt(cell.Position());
    if (!tile)
        return false;
    const int lava = WaterLevelToInt(cell.lava);
    // Lava wins: a cell that holds both liquids keeps only the lava.
    const int water = lava > 0 ? 0 : WaterLevelToInt(cell.water);
    // The answer tells only of a change in a visible step, ground or obsidian. Going from 62 to 66
    // answers false, yet the new level is stored below.
    const bool changed = StepOf(tile->lava) != StepOf(lava) || StepOf(tile->water) != StepOf(water) ||
                         tile->isGround != cell.IsGround() || tile->isObsidian != cell.isObsidian;
    *tile = {water, lava, cell.IsGround(), cell.isObsidian, tile->brickStyle};
    return changed;
}

void TestWorldAccessor::PutGround(Vector2i position)
{
    // Fields not named return to their defaults, so liquid vanishes while the obsidian mark is
    // carried over.
    if (Tile* tile = TileAt(position))
        *tile = {.isGround = true, .isObsidian = tile->isObsidian};
}

void TestWorldAccessor::RemoveBlock(Vector2i position)
{
    if (Tile* tile = TileAt(position))
        *tile = {.isObsidian = tile->isObsidian};
}

void TestWorldAccessor::PutWater(Vector2i position)
{
    // Replaces the whole tile, including ground, so pouring onto the outer wall opens it.
    if (Tile* tile = TileAt(position))
        *tile = {.water = FullLevel};
}

void TestWorldAccessor::PutLava(Vector2i position)
{
    if (Tile* tile = TileAt(position))
        *tile = {.lava = FullLevel};
}

int TestWorldAccessor::WaterLevelToInt(int mass)
{
    // Masses outside the range are clamped first, so the level stays within 0 to 128; half of
    // MaxMass gives 64.
    return MathHelper::RoundToInt(static_cast<float>(std::clamp(mass, 0, MaxMass) * FullLevel) / MaxMass);
}

void TestWorldAccessor::InitWorld()
{
    _cells.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), {});
    for (int x = 0; x < _width; ++x) {
        PutGround({x, 0});
        PutGround({x, _height - 1});
    }
    for (int y = 0; y < _height; ++y) {
        PutGround({0, y});
        PutGround({_width - 1, y});
    }
}

TestWorldAccessor::Tile* TestWorldAccessor::TileAt(Vector2i position)
{
    // Without the check on y, {1, -1} would land on the top cell of column 0.
    if (position.x < 0 || position.y < 0 || position.x >= _width || position.y >= _height)
        return nullptr;
    return &_cells[static_cast<std::size_t>(position.x) * static_cast<std::size_t>(_height) +
                   static_cast<std::size_t>(position.y)];
}

} // namespace Quorvale
