#include "rendering/parallax/ParallaxPicture.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBatch.h"

#include <algorithm>

namespace Quorvale {

ParallaxPicture::ParallaxPicture(const std::string& name)
    : _texture(Engine::Texture::Load("Art/Backgrounds/" + name + ".png"))
{
    if (!_texture || !Engine::Graphics::Device().ProducesPixels())
        return;

    _texture->Read([this](const Engine::Image& image) { FindRows(image); });
}

void ParallaxPicture::FindRows(const Engine::Image& image)
{
    const auto rowIsAll = [&](int y, std::uint8_t alpha) {
        return std::ranges::all_of(std::span(&image.At(0, y), image.width),
                                   [=](Color32 pixel) { return pixel.a == alpha; });
    };
    int solid = 0;
    while (solid < image.height && rowIsAll(solid, 255))
        ++solid;
    int used = image.height;
    while (used > 0 && rowIsAll(used - 1, 0))
        --used;

    // Filtering smears each of the two boundaries by a row.
    const auto height = static_cast<float>(image.height);
    _solid = solid == image.height ? 1 : static_cast<float>(std::max(solid - 1, 0)) / height;
    _used = std::min(static_cast<float>(used + 1) / height, 1.0f);
}

void ParallaxPicture::Draw(Engine::QuadBatch& batch, const Rect& area, float floor, Color32 tint) const
{
    const float from = (std::max(floor, area.y) - area.y) / area.height;
    if (_texture && from < _used)
        batch.Draw(_texture.get(), {area.x, area.y + from * area.height, area.width, (_used - from) * area.height},
                   {0, from, 1, _used - from}, tint);
}

void ParallaxPicture::DrawFoot(Engine::QuadBatch& batch, const Rect& area, Color32 tint) const
{
    if (_solid > 0 && !area.IsEmpty())
        batch.Draw(_texture.get(), area, {0, 0, 1, 0}, tint);
}

} // namespace Quorvale
