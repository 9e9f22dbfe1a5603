#pragma once

#include "engine/math/Vector2.h"

namespace Quorvale {

// One frame's movement input.
struct MovementUpdateData {
    Vector2 position{0, 0};
    float rotation = 0;                     // degrees
    float horizontalInput = 0;              // -1..1
    float verticalInput = 0;                // above 0 jumps or climbs up, below 0 climbs down
    bool isControlledVerticalInput = false; // otherwise only the sign of verticalInput counts
};

} // namespace Quorvale
