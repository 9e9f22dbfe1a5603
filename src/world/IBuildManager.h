#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"

#include <optional>
#include <span>

namespace Quorvale {

class IPlayer;
class IWorld;

// Which neighbours a search looks at: the four beside a cell, the four at its corners, the four two steps away.
enum class NeighborType { Nearest, Diagonal, Further, All };

// The rules for putting things into the world and taking them out. Main thread. The player is null when the world
// acts by itself. Operations answer whether a cell changed.
class IBuildManager {
public:
    virtual ~IBuildManager() = default;

    // Places the cell's tile, else its wall, else its liquid. ignoreEntity skips the test for creatures in the way.
    virtual bool Build(IPlayer* player, MoveDirection buildDirection, Vector2i worldPos, TileData tileData,
                       bool updateTileEntity, bool updateRender, bool ignoreEntity) = 0;
    // Removes one layer of a cell, and all that comes down with it.
    virtual bool Destroy(IPlayer* player, bool drop, Vector2i worldPos, bool updateTileEntity, bool updateRender,
                         ChunkletLayer layer) = 0;
    // Empties a cell of liquid and takes the given depths from its two neighbours.
    virtual bool ScoopLiquid(IPlayer* player, Vector2i worldPos, int right, int left, bool updateRender) = 0;
    // False when a creature or player near worldPos touches any of the cells.
    virtual bool CanBuildOverEntity(std::span<const Vector2i> cells, Vector2i worldPos) const = 0;
    virtual bool UpdateBrickStyle(IPlayer* player, Vector2i worldPos, BrickStyle brickStyle) = 0;

    // Looks for something to build against. Empty: there is none. (0, 0): it touches worldPos. Otherwise the cell
    // that must be filled as well to connect the two.
    static std::optional<Vector2i> CheckNeighbors(Vector2i worldPos, NeighborType neighborType, const IWorld& world);
    // The same, with the given tiles counting as support too.
    static std::optional<Vector2i> CheckSuitableNeighbors(Vector2i worldPos, NeighborType neighborType,
                                                          const IWorld& world, std::span<const ItemId> suitableTiles);
    static bool HasEmptyNeighbor(const IWorld& world, Vector2i worldPos, ChunkletLayer layer,
                                 NeighborType neighborType);
};

} // namespace Quorvale
