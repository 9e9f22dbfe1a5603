#pragma once

#include "entities/movement/BoundsCorrection.h"
#include "entities/movement/SurroundingBlock.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace Quorvale {

// Tests a box against blocks by laying a thin slab over each face in question.
class BoundsChecker final {
public:
    using Blocks = std::span<const SurroundingBlock>;

    explicit BoundsChecker(float collisionDistance) : _collisionDistance(collisionDistance + 0.0001f) {}

    // The push-back of the given faces, tested in order. The kind of hit reported is that of the last block met.
    BoundsCorrection GetCorrection(std::initializer_list<BoundsCheckerSide> sides, const Bounds& origin, Blocks targets,
                                   BoundsRestrictions restrictions) const;
    // Whether a slightly shrunken box is inside a solid block; no push-back.
    static BoundsCorrection GetFastCheck(const Bounds& origin, Blocks targets);
    // The blocks that touch each face; one that touches two faces is listed twice.
    std::vector<SurroundingBlock> GetContactBlocks(const Bounds& origin, Blocks targets) const;
    static bool IsThereAnyCollisions(const Bounds& origin, Blocks targets);

private:
    float _collisionDistance;
};

} // namespace Quorvale
