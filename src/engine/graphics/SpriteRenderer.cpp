#include "engine/graphics/SpriteRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale::Engine {

Bounds SpriteRenderer::WorldBounds() const
{
    const Affine& transform = GetGameObject().WorldTransform();
    const Rect local = _sprite ? _sprite->LocalRect() : Rect{};
    return {transform.Point(local.Center()),
            glm::abs(transform.xAxis) * local.width + glm::abs(transform.yAxis) * local.height};
}

void SpriteRenderer::Draw(QuadBatch& batch, int)
{
    if (!_sprite || _color.a <= 0)
        return;
    const Affine& transform = GetGameObject().WorldTransform();
    batch.Draw(_sprite->texture.get(), transform, _sprite->LocalRect(), _sprite->Uv(), Color32::From(_color));
}

} // namespace Quorvale::Engine
