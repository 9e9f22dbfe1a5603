#include "engine/ui/Image.h"

#include "engine/base/Log.h"
#include "engine/ui/Painter.h"

namespace Quorvale::Engine::Ui {
namespace {

// An atlas with more pixels to a tile than this holds its interface sprites at a higher resolution, not a larger size.
constexpr float UnitsPerTile = 64;

// The same share of `whole` as `part` is of the unit square.
Rect PartOf(const Rect& whole, const Rect& part)
{
    return Rect::FromMinMax(whole.Min() + part.Min() * whole.Size(), whole.Min() + part.Max() * whole.Size());
}

} // namespace

void Image::SetSpriteByName(std::string_view name)
{
    _sprite = Sprite::Find(name);
    if (!_sprite)
        Log::Warning("There is no sprite {}", name);
}

void Image::SetNativeSize()
{
    if (!_sprite)
        return;
    RectTransform& rect = GetRect();
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = NativeSize();
}

Vector2 Image::NativeSize() const
{
    return _sprite->Size() * UnitsPerTile;
}

void Image::Paint(Painter& painter, const Rect& rect)
{
    const Rect shown = mode == Mode::Filled ? FilledPart() : Rect{0, 0, 1, 1};
    if (!_sprite)
        return painter.DrawQuad(nullptr, PartOf(rect, shown), shown, color);
    if (mode == Mode::Tiled)
        return PaintTiled(painter, rect);
    if (mode == Mode::Stretched && !keepsAspect && _sprite->border != Vector4(0))
        return PaintSliced(painter, rect);

    Rect area = rect;
    if (keepsAspect) {
        const Vector2 fit = rect.Size() / NativeSize();
        const Vector2 half = NativeSize() * std::min(fit.x, fit.y) / 2.0f;
        area = Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
    }
    painter.DrawQuad(_sprite->texture.get(), PartOf(area, shown), PartOf(_sprite->Uv(), shown), color);
}

void Image::PaintSliced(Painter& painter, const Rect& rect) const
{
    // As shares of the sprite.
    const Vector2 low = Vector2(_sprite->border.x, _sprite->border.y) / _sprite->rect.Size();
    const Vector2 high = Vector2(_sprite->border.z, _sprite->border.w) / _sprite->rect.Size();
    // Borders that leave no room for the middle give way.
    const Vector2 size = glm::min(NativeSize(), rect.Size() / glm::max(low + high, Vector2(1e-3f)));

    const Vector2 corners[] = {rect.Min(), rect.Min() + low * size, rect.Max() - high * size, rect.Max()};
    const Vector2 cuts[] = {Vector2(0), low, 1.0f - high, Vector2(1)};
    const auto cell = [](const Vector2(&lines)[4], int x, int y) {
        return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
    };
    // The empty middle of a frame would only be filled with pixels that blend to nothing.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && _sprite->hollow)
                continue;
            painter.DrawQuad(_sprite->texture.get(), cell(corners, x, y), PartOf(_sprite->Uv(), cell(cuts, x, y)),
                             color);
        }
    }
}

void Image::PaintTiled(Painter& painter, const Rect& rect) const
{
    // Half a texel short of each side, so that the joins do not blend with the atlas around the sprite.
    const float edge = 0.5f / _sprite->rect.width;
    const float tile = NativeSize().x;
    for (float x = 0; x < rect.width; x += tile) {
        const float width = std::min(tile, rect.width - x);
        painter.DrawQuad(_sprite->texture.get(), {rect.x + x, rect.y, width, rect.height},
                         PartOf(_sprite->Uv(), {edge, 0, width / tile * (1 - 2 * edge), 1}), color);
    }
}

Rect Image::FilledPart() const
{
    const float amount = Math::Clamp01(fillAmount);
    switch (fillDirection) {
    case FillDirection::Right: return {0, 0, amount, 1};
    case FillDirection::Left: return {1 - amount, 0, amount, 1};
    case FillDirection::Up: return {0, 0, 1, amount};
    case FillDirection::Down: return {0, 1 - amount, 1, amount};
    }
    return {};
}

} // namespace Quorvale::Engine::Ui
