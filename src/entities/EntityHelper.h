#pragma once

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace Quorvale {

class ILivingCreature;

namespace Helper {

// Between the two boxes' facing corners: the upper right of the one on the left and the lower left of the other.
float Distance(const ILivingCreature& creature, const ILivingCreature& target);

struct EntityHit {
    ILivingCreature* creature;
    float distance;
};

// The creatures that the ray meets within the distance, leaving out any that lies behind one listed before it.
// The nearest comes last.
std::vector<EntityHit> AABBEntityRaycast(Vector2 start, Vector2 direction, float maxDistance,
                                         std::span<ILivingCreature* const> entities);

} // namespace Helper
} // namespace Quorvale
