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

constexpr float RayStep = 0.1f;

// Column by column from the left, each from the bottom; stops at the first cell that fails.
template <class Test>
bool AllCells(Vector2i pos, Vector2i bounds, Test test)
{
    for (int x = 0; x < bounds.x; ++x) {
        for (int y = 0; y < bounds.y; ++y) {
            if (!test(pos + Vector2i(x, y)))
                return false;
        }
    }
    return true;
}

bool CheckHit(const World& world, Vector2i cell, const IEntity* target)
{
    if (target && target->GetBounds().Contains(cell.ToVector2()))
        return true;
    const TileData tile = world.GetTileData(cell);
    return tile.tileId == ItemId::Void || tile.GetTileSettings().IsCollider() || tile.ContainsLava();
}

// The first hit among all the cells that the segment between two cell centres touches, the start left out. At an exact
// corner that includes both side cells, so nothing passes through a diagonal gap.
std::optional<Vector2i> FirstHitOnLine(const World& world, Vector2i start, Vector2i end, const IEntity* target)
{
    const Vector2i delta = end - start;
    const Vector2i stepX(delta.x < 0 ? -1 : 1, 0);
    const Vector2i stepY(0, delta.y < 0 ? -1 : 1);
    const bool alongX = std::abs(delta.x) >= std::abs(delta.y);
    const Vector2i majorStep = alongX ? stepX : stepY;
    const Vector2i minorStep = alongX ? stepY : stepX;
    const int major = std::max(std::abs(delta.x), std::abs(delta.y));
    const int minor = std::min(std::abs(delta.x), std::abs(delta.y));

    Vector2i cell = start;
    int error = major;
    for (int i = 0; i < major; ++i) {
        const int previous = error;
        cell += majorStep;
        error += 2 * minor;
        if (error > 2 * major) {
            cell += minorStep;
            error -= 2 * major;
            if (error + previous >= 2 * major && CheckHit(world, cell - majorStep, target))
                return cell - majorStep;
            if (error + previous <= 2 * major && CheckHit(world, cell - minorStep, target))
                return cell - minorStep;
        }
        if (CheckHit(world, cell, target))
            return cell;
    }
    return std::nullopt;
}

std::optional<Vector2> UnitOf(Vector2 direction)
{
    const float length = glm::length(direction);
    return std::isnormal(length) ? std::optional(direction / length) : std::nullopt;
}

} // namespace

bool World::CanFit(Vector2i pos, Vector2i bounds, bool onlyWater, bool afraidOfWater) const
{
    return AllCells(pos, bounds, [&](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        if (tile.tileId == ItemId::Void || tile.GetTileSettings().IsCollider())
            return false;
        return (!onlyWater || tile.ContainsWater()) && (!afraidOfWater || !tile.ContainsLiquid());
    });
}

bool World::CanBuild(Vector2i pos, Vector2i bounds, ChunkletLayer layer, bool needColliderUnder) const
{
    const auto isFree = [&](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        return !tile.GetTileSettings(layer).IsColliderForBuild() && !tile.ContainsLava();
    };
    const auto isSolid = [&](Vector2i cell) { return GetTileData(cell).GetTileSettings(layer).IsCollider(); };
    return AllCells(pos, bounds, isFree) &&
           (!needColliderUnder || AllCells(pos + Vector2i::Down, {bounds.x, 1}, isSolid));
}

bool World::BuiltWalls(Vector2i pos, Vector2i bounds) const
{
    return AllCells(pos, bounds, [this](Vector2i cell) {
        const TileData tile = GetTileData(cell);
        return tile.wallId != ItemId::Air && tile.IsLayerGeneratedByPlayer(ChunkletLayer::Wall);
    });
}

// In growing diamonds, each from its top and bottom towards its sides, above before below.
Vector2i World::FindNearestEmptySpace(Vector2i worldPos, Vector2i bounds, int radius) const
{
    for (int distance = 0; distance <= radius; ++distance) {
        for (int x = 0; x <= distance; ++x) {
            const int y = distance - x;
            for (const Vector2i offset : {Vector2i(x, y), Vector2i(-x, y), Vector2i(x, -y), Vector2i(-x, -y)}) {
                if (CanFit(worldPos + offset, bounds))
                    return worldPos + offset;
            }
        }
    }
    return worldPos;
}

void World::ClearSpawnPosition(const IEntity& entity, Vector2i spawnPosition)
{
    AllCells(spawnPosition, entity.BoundsSizeInt(), [this](Vector2i cell) {
        if (GetTileData(cell).GetTileSettings().IsCollider())
            _mainInstance.GetBuildManager().Destroy(nullptr, true, cell, true, true, ChunkletLayer::Main);
        return true;
    });
}

bool World::CanSeeTarget(Vector2i position, Vector2i target, float distance) const
{
    return Vector2i::SqrDistance(position, target) <= distance * distance &&
           !FirstHitOnLine(*this, position, target, nullptr);
}

Vector2i World::FindCollisionPoint(Vector2 origin, Vector2 direction, const IEntity* target) const
{
    const std::optional<Vector2> unit = UnitOf(direction);
    Vector2i cell(origin);
    for (Vector2 point = origin; unit && !CheckHit(*this, cell, target); cell = Vector2i(point)) {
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
    const Vector2i start(position.ToVector2() + delta);
    const Vector2i reach(*unit * static_cast<float>(Size().y));
    if (const auto hit = FirstHitOnLine(*this, start, start + reach, target))
        return *hit;
    Log::Error("The point was not found! Position - {}, direction - ({}, {})", position.ToString(), direction.x,
               direction.y);
    return position;
}

} // namespace Quorvale
