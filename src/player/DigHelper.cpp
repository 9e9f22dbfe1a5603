/*
 * Finds the cell that a thick beam from the player meets first. GetDigBlocks collects the cells
 * that aren't air along five parallel lines, and AABBGetNearestHit drops those the predicate
 * refuses and measures the rest with DistanceToCell. The static predicates are ready-made filters
 * for that step. The collected cells live in a member that the next search clears and refills.
 */
#include "player/DigHelper.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSettings.h"
#include "core/MathHelper.h"
#include "entities/movement/SurroundingController.h"
#include "world/IWorld.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

namespace {

constexpr float RaySpacing = 0.1f;
constexpr int SideRays = 7;    // on each side of the main ray
constexpr int HighestRay = 13; // further ones on the upper side meet what is level with the head

// The direction turned a quarter clockwise.
Vector2 GetNormal2D(DigHelper::Ray ray)
{
    // A direction of (1, 0) gives (0, -1).
    return {ray.direction.y, -ray.direction.x};
}

float SquareDistanceToLine(DigHelper::Ray ray, Vector2 point)
{
    // Gives the true distance only for a direction of length 1. From (0, 0) along (1, 0), the
    // point (3, 2) gives -2, and so 4 when squared.
    const float distance = glm::dot(GetNormal2D(ray), point - ray.origin);
    return distance * distance;
}

// From the origin to the nearest point at which a ray of the beam enters the cell.
std::optional<float> DistanceToCell(DigHelper::Ray ray, Vector2i cell)
{
    const Bounds box{cell.ToVector2(), {1, 1}};
    std::optional<float> nearest = box.IntersectRay(ray.origin, ray.direction);
    const auto castBeside = [&](Vector2 offset) {
        if (const auto along = box.IntersectRay(ray.origin + offset, ray.direction)) {
            // Measured from the main origin and not from the shifted one, so that the rays compare
            // fairly: 0.3 to the side and 0.4 along make 0.5.
            const float distance = glm::length(offset + ray.direction * *along);
            nearest = std::min(distance, nearest.value_or(distance));
        }
    };

    // The normal points down when the ray goes right and up when it goes left, hence the change of
    // sign.
    const Vector2 upwards = ray.direction.x > 0 ? -GetNormal2D(ray) : GetNormal2D(ray);
    // A steep ray has no upper side, so it gets 7 rays on either side, reaching 0.7. Others reach
    // 1.3 above and 0.7 below.
    const bool nearlyVertical = std::abs(ray.direction.x) < 0.1f && std::abs(ray.direction.y) > 0.8f;
    for (int i = 1; i <= (nearlyVertical ? SideRays : HighestRay); ++i) {
        const Vector2 offset = upwards * (RaySpacing * static_cast<float>(i));
        castBeside(offset);
        if (i <= SideRays)
            castBeside(-offset);
    }
    return nearest;
}

} // namespace

bool DigHelper::NonLiquidPredicate(const TileData& tile)
{
    return !tile.IsEmptyWater() && !tile.IsEmptyLava();
}

bool DigHelper::DestroyByJoystickPredicate(const TileData& tile)
{
    return NonLiquidPredicate(tile) && !EnumHelper::IsRope(tile.tileId);
}

bool DigHelper::DecorPredicate(const TileData& tile)
{
    return NonLiquidPredicate(tile) && !tile.GetTileSettings().IsColliderForBuild();
}

bool DigHelper::ColliderPredicate(const TileData& tile)
{
    return tile.GetTileSettings().IsCollider();
}

bool DigHelper::SwingDestroy(const TileData& tile)
{
    return tile.GetTileSettings().DestroyBySwingAttack();
}

std::optional<SurroundingBlock> DigHelper::AABBGetNearestHit(const IWorld& world,
                                                             const SurroundingController& surroundings, float distance,
                                                             Ray ray, Predicate predicate)
{
    std::optional<SurroundingBlock> result;
    float best = std::numeric_limits<float>::max();
    for (const SurroundingBlock& block : GetDigBlocks(world, surroundings, ray, distance)) {
        if (predicate && !predicate(block.tileData))
            continue;
        // With equal distances the cell gathered later wins, so the order of the offsets in
        // GetDigBlocks matters.
        if (const auto nearest = DistanceToCell(ray, block.position); nearest && *nearest <= best) {
            best = *nearest;
            result = block;
        }
    }
    return result;
}

std::span<const SurroundingBlock>
DigHelper::GetDigBlocks(const IWorld& world, const SurroundingController& surroundings, Ray ray, float distance)
{
    // The returned span looks into this list, so it holds only until the next call.
    _digBlocks.clear();
    // The middle line goes first, then the outer ones on both sides. Lines overlap, and a cell
    // keeps the place of its first find.
    for (const float offset : {0.0f, -1.1f, 1.1f, -0.9f, 0.9f})
        GatherAlong(world, surroundings, {ray.origin + GetNormal2D(ray) * offset, ray.direction}, distance);
    return _digBlocks;
}

void DigHelper::GatherAlong(const IWorld& world, const SurroundingController& surroundings, Ray ray, float distance)
{
    using MathHelper::RoundToInt;

    const Vector2 end = ray.origin + ray.direction * distance;
    // Sorted corners let the loops count upwards whichever way the ray points.
    const Vector2 min = glm::min(ray.origin, end);
    const Vector2 max = glm::max(ray.origin, end);
    for (int y = RoundToInt(min.y); y <= RoundToInt(max.y); ++y) {
        for (int x = RoundToInt(min.x); x <= RoundToInt(max.x); ++x) {
            const Vector2i cell(x, y);
            // The box around a slanted ray holds many cells far from it. For a ray from (0, 0) to
            // (3, 3), cell (1, 0) has a square of 0.5 and stays, while (3, 0) has 4.5 and is
            // skipped.
            if (SquareDistanceToLine(ray, cell.ToVector2()) > 1)
                continue;
            const TileData tile = world.GetTileData(cell);
            if (!EnumHelper::IsAir(tile, ChunkletLayer::Main) &&
                std::ranges::find(_digBlocks, cell, &SurroundingBlock::position) == _digBlocks.end())
                _digBlocks.emplace_back(cell, tile, surroundings.IsMovementCollider(cell, tile));
        }
    }
}

} // namespace Quorvale
