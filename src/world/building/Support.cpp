// The searches for something to build against.

#include "catalogue/TileSettings.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <algorithm>
#include <array>

namespace Quorvale {
namespace {

// The order decides which cell gets filled. Diagonal i lies between closest neighbours i and i + 1.
constexpr std::array ClosestNeighbors{Vector2i::Down, Vector2i::Left, Vector2i::Up, Vector2i::Right};
constexpr std::array<Vector2i, 4> DiagonalNeighbors{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
constexpr std::array FarDirections{Vector2i::Up, Vector2i::Left, Vector2i::Right, Vector2i::Down};

// Void never supports, even with a wall behind it. An object outside the Tiles submesh gives no
// support by itself, but a wall in the same cell still does.
bool Supports(TileData cell)
{
    if (cell.tileId == ItemId::Void)
        return false;
    if (cell.tileId != ItemId::Air && cell.GetTileSettings().GetSubmesh() == Submesh::Tiles)
        return true;
    return cell.wallId != ItemId::Air && cell.wallId != ItemId::Void;
}

bool Covers(NeighborType asked, NeighborType type)
{
    return asked == type || asked == NeighborType::All;
}

} // namespace

std::optional<Vector2i> IBuildManager::CheckNeighbors(Vector2i worldPos, NeighborType neighborType, const IWorld& world)
{
    return CheckSuitableNeighbors(worldPos, neighborType, world, {});
}

// Three answers are possible. Zero is a marker, not a position: a direct neighbour supports
// worldPos. Any other value is the world position of the cell to fill first so as to reach a
// support. No value means that nothing was found.
std::optional<Vector2i> IBuildManager::CheckSuitableNeighbors(Vector2i worldPos, NeighborType neighborType,
                                                              const IWorld& world,
                                                              std::span<const ItemId> suitableTiles)
{
    const auto supports = [&](Vector2i offset) {
        const TileData cell = world.GetTileData(worldPos + offset);
        return Supports(cell) || std::ranges::find(suitableTiles, cell.tileId) != suitableTiles.end();
    };
    // Water does not make a cell taken, but lava does. Walls are not looked at.
    const auto isFree = [&](Vector2i offset) {
        const TileData cell = world.GetTileData(worldPos + offset);
        return cell.tileId == ItemId::Air && !cell.ContainsLava();
    };

    if (Covers(neighborType, NeighborType::Nearest) && std::ranges::any_of(ClosestNeighbors, supports))
        return Vector2i::Zero;

    if (Covers(neighborType, NeighborType::Diagonal)) {
        for (std::size_t i = 0; i < DiagonalNeighbors.size(); ++i) {
            if (!supports(DiagonalNeighbors[i]))
                continue;
            // The remainder closes the ring. Diagonal 3, at (1, -1), tries Right and then index 4
            // % 4 = 0, which is Down.
            for (const Vector2i between : {ClosestNeighbors[i], ClosestNeighbors[(i + 1) % ClosestNeighbors.size()]}) {
                if (isFree(between))
                    return worldPos + between;
            }
        }
    }

    // Looks two cells away and fills the one between. With a support at (0, 2) and (0, 1) free,
    // the answer is worldPos + (0, 1).
    if (Covers(neighborType, NeighborType::Further)) {
        for (const Vector2i direction : FarDirections) {
            if (supports(direction * 2) && isFree(direction))
                return worldPos + direction;
        }
    }
    return std::nullopt;
}

// Only the four closest cells are examined, so asking for Diagonal or Further alone gives false.
// Main looks for a missing tile, and every other layer for a missing wall.
bool IBuildManager::HasEmptyNeighbor(const IWorld& world, Vector2i worldPos, ChunkletLayer layer,
                                     NeighborType neighborType)
{
    return Covers(neighborType, NeighborType::Nearest) && std::ranges::any_of(ClosestNeighbors, [&](Vector2i offset) {
               const TileData cell = world.GetTileData(worldPos + offset);
               return (layer == ChunkletLayer::Main ? cell.tileId : cell.wallId) == ItemId::Air;
           });
}

} // namespace Quorvale
