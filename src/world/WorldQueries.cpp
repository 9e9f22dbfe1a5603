// Questions about boxes and lines.

#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "engine/base/Log.h"
#include "entities/IEntity.h"
#include "world/IBuildManager.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorvale {
namespace {

// In cells. The direction is made a unit vector first, so each step moves the point by this
// length.
constexpr float RayStep = 0.1f;

// Column by column from the left, each from the bottom; stops at the first cell that fails.
template <class Test>
bool AllCells(Vector2i pos, Vector2i bounds, Test test)
{
    // Bounds of zero or less on either axis test nothing and give true.
    for (int x = 0; x < bounds.x; ++x) {
        for (int y = 0; y < bounds.y; ++y) {
            if (!test(pos + Vector2i(x, y)))
                return false;
        }
    }
    return true;
}

// The target is asked first, so its body counts as a hit even over empty ground.
bool CheckHit(const World& world, Vector2i cell, const IEntity* target)
{
    if (target && target->GetBounds().Contains(cell.ToVector2()))
        return true;
    const TileData tile = world.GetTileData(cell);
    // Void counts as a hit, so a walk stops there, and its settings are not looked up. Lava stops
    // a line although it is no collider; water alone does not.
    return tile.tileId == ItemId::Void || tile.GetTileSettings().IsCollider() || tile.ContainsLava();
}

// The first hit among all the cells that the segment between two points touches, the start's cell left out. The walk
// steps a whole cell at a time along the longer axis from the start as given, so a line from a point inside a cell
// keeps its offset; a point becomes a cell by rounding halves away from zero. At an exact corner both side cells
// count, so nothing passes through a diagonal gap.
template <class Number>
std::optional<Vector2i> FirstHitOnLine(const World& world, Number startX, Number startY, Number endX, Number endY,
                                       const IEntity* target)
{
    // On a tie x is the longer axis. From here on the walk knows only major and minor, so one loop
    // serves all directions.
    const bool alongX = std::abs(endX - startX) >= std::abs(endY - startY);
    Number major = alongX ? startX : startY;
    Number minor = alongX ? startY : startX;
    const Number majorDelta = alongX ? endX - startX : endY - startY;
    const Number minorDelta = alongX ? endY - startY : endX - startX;
    const int majorStep = majorDelta < 0 ? -1 : 1;
    const int minorStep = minorDelta < 0 ? -1 : 1;
    // Both deltas are doubled so that half a cell can be written as the plain major delta, which
    // keeps the whole-number version free of fractions.
    const Number twiceMajor = 2 * std::abs(majorDelta);
    const Number twiceMinor = 2 * std::abs(minorDelta);
    // Turns major and minor back into x and y before the cell is tested.
    const auto hitAt = [&](Number alongMajor, Number alongMinor) -> std::optional<Vector2i> {
        const Vector2i cell = alongX ? Vector2i(alongMajor, alongMinor) : Vector2i(alongMinor, alongMajor);
        return CheckHit(world, cell, target) ? std::optional(cell) : std::nullopt;
    };

    // Starts at half of twiceMajor, the middle of a cell. From (0, 0) to (3, 1) the error begins
    // at 3 and each step adds 2: it is 5 at x 1, then 7 at x 2, which is over 6, so y becomes 1
    // and the error falls back to 1.
    Number error = std::abs(majorDelta);
    // A length with a fraction is rounded up: a major delta of 2.5 takes three steps.
    for (int i = 0; static_cast<Number>(i) < std::abs(majorDelta); ++i) {
        const Number previous = error;
        major += majorStep;
        error += twiceMinor;
        if (error > twiceMajor) {
            minor += minorStep;
            error -= twiceMajor;
            // The sum of the errors before and after the step tells on which side of the corner
            // the line passed. Above twiceMajor it crossed the cell beside the old one along the
            // minor axis, below it the one along the major axis. In the example above 1 + 5 equals
            // 6, an exact corner, so (1, 1) and (2, 0) are both tested before (2, 1).
            if (error + previous >= twiceMajor)
                if (const auto hit = hitAt(major - majorStep, minor))
                    return hit;
            if (error + previous <= twiceMajor)
                if (const auto hit = hitAt(major, minor - minorStep))
                    return hit;
        }
        if (const auto hit = hitAt(major, minor))
            return hit;
    }
    return std::nullopt;
}

std::optional<Vector2> UnitOf(Vector2 direction)
{
    const float length = glm::length(direction);
    // Zero, infinite, NaN and vanishingly small lengths give nothing, which keeps the division
    // sound. (3, 4) has length 5 and becomes (0.6, 0.8).
    return std::isnormal(length) ? std::optional(direction / length) : std::nullopt;
}

} // namespace

// pos is the lower left cell: bounds of 2 by 3 at (10, 5) cover x 10 to 11 and y 5 to 7.
bool World::CanFit(Vector2i pos, Vector2i bounds, bool onlyWater, bool afraidOfWater) const
{
    return AllCells(pos, bounds, [&](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        if (tile.tileId == ItemId::Void || tile.GetTileSettings().IsCollider())
            return false;
        // onlyWater needs water in every cell, while afraidOfWater refuses a cell with any liquid
        // at all.
        return (!onlyWater || tile.ContainsWater()) && (!afraidOfWater || !tile.ContainsLiquid());
    });
}

// Looks only at tiles and lava. Creatures standing in the way are the business of
// BuildManager::CanBuildOverEntity.
bool World::CanBuild(Vector2i pos, Vector2i bounds, ChunkletLayer layer, bool needColliderUnder) const
{
    const auto isFree = [&](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        return !tile.GetTileSettings(layer).IsColliderForBuild() && !tile.ContainsLava();
    };
    const auto isSolid = [&](Vector2i cell) { return GetTileData(cell).GetTileSettings(layer).IsCollider(); };
    // The ground is one row just below the whole width: for 3 by 2 at (10, 5) the cells (10, 4) to
    // (12, 4) must all be solid, so a single gap refuses the build.
    return AllCells(pos, bounds, isFree) &&
           (!needColliderUnder || AllCells(pos + Vector2i::Down, {bounds.x, 1}, isSolid));
}

bool World::BuiltWalls(Vector2i pos, Vector2i bounds) const
{
    // One cell without a wall, or with a wall no player placed, makes the answer false.
    return AllCells(pos, bounds, [this](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        return tile.wallId != ItemId::Air && tile.IsLayerGeneratedByPlayer(ChunkletLayer::Wall);
    });
}

// In growing diamonds, each from its top and bottom towards its sides, above before below.
Vector2i World::FindNearestEmptySpace(Vector2i worldPos, Vector2i bounds, int radius) const
{
    // Distance 0 is worldPos itself, so a place that already fits is returned unchanged.
    for (int distance = 0; distance <= radius; ++distance) {
        for (int x = 0; x <= distance; ++x) {
            const int y = distance - x;
            // When x or y is 0 some of the four offsets are the same cell; it is then tested
            // twice, with the same result.
            for (const Vector2i offset : {Vector2i(x, y), Vector2i(-x, y), Vector2i(x, -y), Vector2i(-x, -y)}) {
                if (CanFit(worldPos + offset, bounds))
                    return worldPos + offset;
            }
        }
    }
    // The start is also the answer when nothing fits within the radius, so a caller that must know
    // has to call CanFit again.
    return worldPos;
}

void World::ClearSpawnPosition(const IEntity& entity, Vector2i spawnPosition)
{
    // AllCells serves as a plain loop here. The test returns true for each cell, or the walk would
    // end early. Each tile is read at its turn, so a cell emptied along with an earlier one is
    // passed over.
    AllCells(spawnPosition, entity.BoundsSizeInt(), [this](Vector2i cell) {
        if (const TileData tile = GetTileData(cell); tile.tileId != ItemId::Void && tile.GetTileSettings().IsCollider())
            _mainInstance.GetBuildManager().Destroy(nullptr, true, cell, true, true, ChunkletLayer::Main);
        return true;
    });
}

bool World::CanSeeTarget(Vector2i position, Vector2i target, float distance) const
{
    // Squares are compared, which needs no root, and a target out of range costs no walk. The
    // target's own cell is tested too, so one inside a solid block is not seen.
    return Vector2i::SqrDistance(position, target) <= distance * distance &&
           !FirstHitOnLine(*this, position.x, position.y, target.x, target.y, nullptr);
}

// The cell of the origin is tested as well, unlike in the overload below: an origin inside a block
// returns its own cell.
Vector2i World::FindCollisionPoint(Vector2 origin, Vector2 direction, const IEntity* target) const
{
    const std::optional<Vector2> unit = UnitOf(direction);
    Vector2i cell(origin);
    // Without a usable direction the origin's cell is returned. Otherwise no length limits the
    // walk; it ends at a hit, and Void is one.
    for (Vector2 point = origin; unit && !CheckHit(*this, cell, target); cell = Vector2i(point)) {
        // Small steps go on until the point rounds to another cell, so the same cell is not tested
        // again at each step.
        while (Vector2i(point) == cell)
            point += *unit * RayStep;
    }
    return cell;
}

Vector2i World::FindCollisionPoint(Vector2i position, Vector2 delta, Vector2 direction, const IEntity* target) const
{
    const std::optional<Vector2> unit = UnitOf(direction);
    if (!unit)
        return position;
    const Vector2 start = position.ToVector2() + delta;
    // The line is as long as the world is high, and its end is rounded to a whole cell.
    const Vector2 end = Vector2i(start + *unit * static_cast<float>(Size().y)).ToVector2();
    if (const auto hit = FirstHitOnLine(*this, start.x, start.y, end.x, end.y, target))
        return *hit;
    // A line that meets nothing is logged, and the caller gets its own position back, the same
    // answer as for a direction without length.
    Log::Error("The point was not found! Position - {}, direction - ({}, {})", position.ToString(), direction.x,
               direction.y);
    return position;
}

} // namespace Quorvale
