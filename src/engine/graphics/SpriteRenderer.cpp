#include "engine/graphics/SpriteRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale::Engine {

Bounds SpriteRenderer::WorldBounds() const
{
    const Affine& transform = GetGameObject().WorldTransform();
    const Rect& local = _localRect;
    return {transform.Point(local.Center()),
            glm::abs(transform.xAxis) * local.width + glm::abs(transform.yAxis) * local.height};
}

void SpriteRenderer::Draw(QuadBatch& batch, int)
{
    if (!_sprite || _color.a <= 0)
        return;
    const Affine& transform = GetGameObject().WorldTransform();
    batch.Draw(_sprite->texture.get(), transform, _localRect, _sprite->Uv(), _vertexColor);
}

} // namespace Quorvale::Engine
