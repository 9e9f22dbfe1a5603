/*
 * Draws the line as one quad in a frame built from its two ends.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/graphics/QuadBatch.h"

namespace Quorvale::Engine {

void LineRenderer::SetPoints(Vector2 from, Vector2 to)
{
    _from = from;
    _to = to;
}

void LineRenderer::Draw(QuadBatch& batch, int)
{
    const Vector2 along = _to - _from;
    const Affine line{along, Math::Normalized({-along.y, along.x}) * _width, _from};

    // Across the line the quad runs from -0.5 to 0.5, so half the width lies on either side.
    batch.Draw(_sprite ? _sprite->texture.get() : nullptr, line, {0, -0.5f, 1, 1},
               _sprite ? _sprite->Uv() : Rect{0, 0, 1, 1}, Color32::From(_color));
}

} // namespace Quorvale::Engine
