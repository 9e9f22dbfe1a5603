/*
 * Draws each segment between neighbouring points as one stretched quad; fewer than two points draw
 * nothing.
 */
#include "scenarios/developer/PolylineRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/math/Affine.h"
#include "engine/math/Math.h"

namespace Quorvale {

void PolylineRenderer::Draw(Engine::QuadBatch& batch, int)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 along = points[i] - points[i - 1];
        const Engine::Affine stretch{along, Math::Normalized({-along.y, along.x}) * width, points[i - 1]};
        // Starting at -0.5 across, the quad lies half on each side.
        batch.Draw(nullptr, stretch, {0, -0.5f, 1, 1}, {0, 0, 1, 1}, Color32::From(color));
    }
}

} // namespace Quorvale
