#pragma once

#include "entities/movement/SurroundingBlock.h"

#include <optional>
#include <span>
#include <vector>

namespace Quorvale {

class IWorld;
class SurroundingController;

// Picks the block that a direction from the player points at, with a beam about as wide as the player.
class DigHelper final {
public:
    struct Ray {
        Vector2 origin;
        Vector2 direction; // unit length
    };

    using Predicate = bool (*)(const TileData&);
    static bool NonLiquidPredicate(const TileData& tile);
    static bool DestroyByJoystickPredicate(const TileData& tile);
    static bool DecorPredicate(const TileData& tile);
    static bool ColliderPredicate(const TileData& tile);
    static bool SwingDestroy(const TileData& tile);

    // Of two blocks equally near, the one gathered later. A null predicate accepts all.
    std::optional<SurroundingBlock> AABBGetNearestHit(const IWorld& world, const SurroundingController& surroundings,
                                                      float distance, Ray ray, Predicate predicate);
    // The cells near the beam that hold a tile or a liquid. Valid until the next call.
    std::span<const SurroundingBlock> GetDigBlocks(const IWorld& world, const SurroundingController& surroundings,
                                                   Ray ray, float distance);

private:
    void GatherAlong(const IWorld& world, const SurroundingController& surroundings, Ray ray, float distance);

    std::vector<SurroundingBlock> _digBlocks;
};

} // namespace Quorvale
