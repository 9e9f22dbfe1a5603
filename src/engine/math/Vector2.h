#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Quorvale {

// Both start at zero. The world has y up and one unit to a tile.
using Vector2 = glm::vec2;
using Vector4 = glm::vec4;

} // namespace Quorvale
