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
    DrawOn(batch, GetGameObject());
}

// Reads nothing of the behaviour's own, whose line of the cache a crowd's sprites need not bring in every frame.
void SpriteRenderer::DrawOn(QuadBatch& batch, const GameObject& object)
{
    if (!_sprite || !_shown)
        return;
    Texture* texture = _sprite->texture.get();
    if (const Vector2 size = texture->Size(); size != _uvTextureSize) {
        _uv = _sprite->Uv();
        _uvTextureSize = size;
    }
    batch.Draw(texture, object.WorldTransform(), _localRect, _uv, _vertexColor);
}

} // namespace Quorvale::Engine
