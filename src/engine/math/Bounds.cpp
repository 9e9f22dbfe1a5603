/*
 * Intersects a ray with a box by narrowing one interval of distances, axis by axis, to the part
 * where the ray is between both pairs of borders.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

std::optional<float> Bounds::IntersectRay(Vector2 origin, Vector2 direction) const
{
    float entry = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        const float toMin = Min()[axis] - origin[axis];
        const float toMax = Max()[axis] - origin[axis];
        // A ray parallel to these borders would divide by zero; it either misses or leaves the
        // interval alone.
        if (direction[axis] == 0) {
            if (toMin > 0 || toMax < 0)
                return std::nullopt;
            continue;
        }
        entry = std::max(entry, std::min(toMin / direction[axis], toMax / direction[axis]));
        exit = std::min(exit, std::max(toMin / direction[axis], toMax / direction[axis]));
    }
    if (entry > exit || exit < 0)
        return std::nullopt;
    // A zero direction that gets here starts inside the box.
    return direction == Vector2(0) ? 0 : entry;
}

} // namespace Quorvale
