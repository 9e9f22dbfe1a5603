/*
 * One corner of a triangle; GlesDevice finds its fields by their offsets.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Quorvale::Engine {

struct Vertex {
    Vector2 position{};
    Vector2 uv{};
    Color32 color{255, 255, 255, 255};
};

} // namespace Quorvale::Engine
