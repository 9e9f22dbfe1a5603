#pragma once

#include "entities/movement/BoundsCorrection.h"
#include "entities/movement/SurroundingBlock.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace Quorvale {

// In double precision: far from the origin a float cannot tell a box that rests on a block from one just above it.
struct CollisionBox {
    CollisionBox(glm::dvec2 middle, glm::dvec2 halfSize) : center(middle), extents(halfSize) {}
    CollisionBox(const Bounds& bounds) : center(bounds.center), extents(bounds.Extents()) {}

    glm::dvec2 center;
    glm::dvec2 extents;
};

// Tests a box against blocks by laying a thin slab over each face in question.
class BoundsChecker final {
public:
    using Blocks = std::span<const SurroundingBlock>;

    explicit BoundsChecker(float collisionDistance) : _collisionDistance(collisionDistance + 0.0001) {}

    // The push-back of the given faces, tested in order. The kind of hit reported is that of the last block met.
    BoundsCorrection GetCorrection(std::initializer_list<BoundsCheckerSide> sides, const CollisionBox& origin,
                                   Blocks targets, BoundsRestrictions restrictions) const;
    // The top face unrestricted and the bottom face, tested apart in one pass over the blocks: the same as a call for
    // each.
    std::pair<BoundsCorrection, BoundsCorrection> GetVerticalCorrections(const CollisionBox& origin, Blocks targets,
                                                                         bool checkPlatform) const;
    // Whether a slightly shrunken box is inside a solid block; no push-back.
    static BoundsCorrection GetFastCheck(const CollisionBox& origin, Blocks targets);
    // The blocks that touch each face; one that touches two faces is listed twice.
    std::vector<SurroundingBlock> GetContactBlocks(const CollisionBox& origin, Blocks targets) const;
    static bool IsThereAnyCollisions(const CollisionBox& origin, Blocks targets);

private:
    double _collisionDistance;
};

} // namespace Quorvale
