#pragma once

#include "engine/math/Vector2.h"

namespace Quorvale {

// The path of a thrown thing; a straight one without gravity.
struct Trajectory {
    Vector2 start{0, 0};
    Vector2 velocity{0, 0};
    float gravity = 0;

    Vector2 At(float time) const { return start + velocity * time - Vector2(0, 0.5f * gravity * time * time); }
    Vector2 VelocityAt(float time) const { return velocity - Vector2(0, gravity * time); }
};

} // namespace Quorvale
