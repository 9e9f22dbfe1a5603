/*
 * Draws a background layer as one quad that spans the view, with the movement put into texture
 * coordinates. Scroll keeps the horizontal offset and the height, and Draw reads both.
 */
#include "rendering/parallax/ParallaxOffsetElement.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {
namespace {

// It stops sliding when the camera comes this near to a limit.
constexpr float LimitMargin = 20;

} // namespace

ParallaxOffsetElement::ParallaxOffsetElement(const Engine::Json& layer)
    : _texture(Engine::Texture::Load("Art/Backgrounds/" + layer["picture"].AsString() + ".png")),
      _size(layer["size"].AsVector2({60, 60})),
      _minY(layer["limits"][0].AsFloat(800)),
      _maxY(layer["limits"][1].AsFloat(1100))
{
    if (_texture)
        _texture->SetWrap(Engine::TextureWrap::Repeat);
}

void ParallaxOffsetElement::Scroll(Vector2 cameraMove, float cameraY, float horizontalSpeed)
{
    // The texture repeats, so whole widths can be dropped without a visible jump, and the offset
    // stays small enough to be precise.
    _offset = std::fmod(_offset + cameraMove.x * horizontalSpeed, 1.0f);

    const float height = std::max(std::min(cameraY, _maxY - LimitMargin), _minY + LimitMargin);
    const float span = _maxY - _minY;
    const float middle = _minY + span / 2;
    // With limits 800 and 1100 and a height of 60, a camera at row 1080 gives 950 + 240 / 260 *
    // 130 = 1070, so the top edge lies exactly on 1100.
    _centerY = middle + (span - _size.y) / (span - 2 * LimitMargin) * (height - middle);
}

void ParallaxOffsetElement::Draw(Engine::QuadBatch& batch, int)
{
    const Rect view = batch.VisibleArea();
    const float left = _offset + (view.x - GetGameObject().Position().x) / _size.x;
    if (_texture)
        batch.Draw(_texture.get(), {view.x, _centerY - _size.y / 2, view.width, _size.y},
                   {left, 0, view.width / _size.x, 1}, Tint());
}

} // namespace Quorvale
