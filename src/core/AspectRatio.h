#pragma once

#include "engine/math/Vector2.h"

namespace Quorvale::AspectRatio {

// The first small ratio that is nearly whole: (16, 9) for 1920 x 1080, but (2.06, 1) for 2960 x 1440.
Vector2 GetAspectRatio(int width, int height, bool debug = false);

} // namespace Quorvale::AspectRatio
