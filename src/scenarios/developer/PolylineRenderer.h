#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Quorvale {

// A line through points of the world.
class PolylineRenderer final : public Engine::Renderer {
public:
    std::vector<Vector2> points;
    float width = 0.08f;
    Color color{1, 0.83f, 0.37f, 1};

    void Draw(Engine::QuadBatch& batch, int part) override;
};

} // namespace Quorvale
