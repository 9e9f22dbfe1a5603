#pragma once

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace Quorvale {

// The path of a thrown thing; a straight one without gravity.
struct Trajectory {
    Vector2 start{0, 0};
    Vector2 velocity{0, 0};
    float gravity = 0;
    float angle = 0; // degrees, anticlockwise from +x, as shot

    Vector2 At(float time) const { return start + velocity * time - Vector2(0, 0.5f * gravity * time * time); }
    Vector2 VelocityAt(float time) const { return velocity - Vector2(0, gravity * time); }
    // Where a thrown thing points: along its way, except that one shot straight up or down keeps pointing so.
    float HeadingAt(float time) const { return std::abs(angle) == 90 ? angle : Math::AngleOf(VelocityAt(time)); }
};

} // namespace Quorvale
