#include "engine/graphics/LineRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale::Engine {

void LineRenderer::SetPoints(Vector2 from, Vector2 to)
{
    _from = from;
    _to = to;
}

void LineRenderer::Draw(QuadBatch& batch, int)
{
    const Affine space = _useWorldSpace ? Affine() : GetGameObject().WorldTransform();
    const Vector2 along = space.Direction(_to - _from);
    const Affine line{along, Math::Normalized({-along.y, along.x}) * _width, space.Point(_from)};

    QuadBatch::Quad quad =
        QuadBatch::MakeQuad({0, -0.5f, 1, 1}, _sprite ? _sprite->Uv() : Rect{0, 0, 1, 1}, Color32::From(_color));
    for (Vertex& vertex : quad)
        vertex.position = line.Point(vertex.position);
    batch.Draw(_sprite ? _sprite->texture.get() : nullptr, quad);
}

} // namespace Quorvale::Engine
