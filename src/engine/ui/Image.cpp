/*
 * Turns a sprite, or a plain colour where there is none, into quads for the painter, and tells
 * which part of the rectangle opaque pixels cover. Painting takes one of four ways: one plain
 * quad, a row of tiles, a cut-off part, or nine slices. The slices map shares of the sprite, 0 to
 * 1 along each axis, to places in the rectangle. The quads, the hole in a frame and the opaque
 * part all go through that map, so they agree.
 */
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
    // A whole from x 10 with width 100 and a part from 0.25 to 0.75 give x 35 to 85.
    return Rect::FromMinMax(whole.Min() + part.Min() * whole.Size(), whole.Min() + part.Max() * whole.Size());
}

} // namespace

void Image::SetSpriteByName(std::string_view name)
{
    // A failed search still replaces the former sprite, so the image then paints as a plain
    // rectangle.
    _sprite = Sprite::Find(name);
    if (!_sprite)
        Log::Warning("There is no sprite {}", name);
}

void Image::SetNativeSize()
{
    if (!_sprite)
        return;
    RectTransform& rect = GetRect();
    // With both anchors in one point the parent's size adds nothing, and sizeDelta is the whole
    // size.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = NativeSize();
}

Vector2 Image::NativeSize() const
{
    // Needs a sprite; the callers check for one first.
    return _sprite->Size() * UnitsPerTile;
}

void Image::Paint(Painter& painter, const Rect& rect)
{
    // Worked out before the test for a sprite, since a plain rectangle can be filled in part too.
    const Rect shown = mode == Mode::Filled ? FilledPart() : Rect{0, 0, 1, 1};
    if (!_sprite)
        return painter.DrawQuad(nullptr, PartOf(rect, shown), shown, color);
    if (mode == Mode::Tiled)
        return PaintTiled(painter, rect);
    // The same share cuts the area and the texture, so the picture is revealed and not squeezed.
    if (mode == Mode::Filled)
        return painter.DrawQuad(_sprite->texture.get(), PartOf(FittedArea(rect), shown), PartOf(_sprite->Uv(), shown),
                                color);
    PaintSlices(painter, SlicesIn(rect));
}

std::optional<Rect> Image::Opaque(const Rect& rect) const
{
    if (color.a < 1)
        return std::nullopt;
    if (!_sprite)
        return PartOf(rect, mode == Mode::Filled ? FilledPart() : Rect{0, 0, 1, 1});
    if (mode != Mode::Stretched || !_sprite->opaque)
        return std::nullopt;
    return SlicesIn(rect).Place(SharesWithin(*_sprite->opaque));
}

Rect Image::FittedArea(const Rect& rect) const
{
    if (!keepsAspect)
        return rect;
    // The tighter axis decides: a native 64 by 32 in 128 by 128 fits 2 and 4 times, so it is drawn
    // at 128 by 64, centred.
    const Vector2 fit = rect.Size() / NativeSize();
    const Vector2 half = NativeSize() * std::min(fit.x, fit.y) / 2.0f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

Image::Slices Image::SlicesIn(const Rect& rect) const
{
    if (keepsAspect || _sprite->border == Vector4(0)) {
        const Rect area = FittedArea(rect);
        // The outer slices have no width here, and PaintSlices skips them.
        return {{area.Min(), area.Min(), area.Max(), area.Max()}, {Vector2(0), Vector2(0), Vector2(1), Vector2(1)}};
    }
    // As shares of the sprite.
    const Vector2 low = Vector2(_sprite->border.x, _sprite->border.y) / _sprite->rect.Size();
    const Vector2 high = Vector2(_sprite->border.z, _sprite->border.w) / _sprite->rect.Size();
    // Borders that leave no room for the middle give way.
    const Vector2 size = glm::min(NativeSize(), rect.Size() / glm::max(low + high, Vector2(1e-3f)));
    // With borders of 0.25 on both sides and a native width of 64, a width of 100 puts the lines
    // at 0, 16, 84 and 100. A width of 20 lowers size to 40, so the lines are 0, 10, 10 and 20 and
    // the corners just meet.
    return {{rect.Min(), rect.Min() + low * size, rect.Max() - high * size, rect.Max()},
            {Vector2(0), low, 1.0f - high, Vector2(1)}};
}

Rect Image::SharesWithin(const Vector4& insets) const
{
    const Vector2 size = _sprite->rect.Size();
    return Rect::FromMinMax(Vector2(insets.x, insets.y) / size, 1.0f - Vector2(insets.z, insets.w) / size);
}

Vector2 Image::Slices::Place(Vector2 share) const
{
    Vector2 place;
    for (int axis = 0; axis < 2; ++axis) {
        int slice = 0;
        while (slice < 2 && share[axis] > cuts[slice + 1][axis])
            ++slice;
        const float from = cuts[slice][axis], to = cuts[slice + 1][axis];
        // A slice without width would divide by zero; its share goes to its first line instead.
        const float t = to > from ? (share[axis] - from) / (to - from) : 0;
        place[axis] = lines[slice][axis] + t * (lines[slice + 1][axis] - lines[slice][axis]);
    }
    return place;
}

Rect Image::Slices::Place(const Rect& shares) const
{
    return Rect::FromMinMax(Place(shares.Min()), Place(shares.Max()));
}

// The empty middle of a frame is not drawn, nor what else of it shows nothing.
void Image::PaintSlices(Painter& painter, const Slices& slices) const
{
    // The four points lie on a diagonal: x from one and y from another make a corner of the grid.
    const auto cell = [](const Vector2(&lines)[4], int x, int y) {
        return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
    };
    const Rect hole = _sprite->empty ? slices.Place(SharesWithin(*_sprite->empty)) : Rect{};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && _sprite->hollow)
                continue;
            const Rect shares = cell(slices.cuts, x, y);
            if (shares.IsEmpty())
                continue;
            painter.DrawQuad(_sprite->texture.get(), cell(slices.lines, x, y), PartOf(_sprite->Uv(), shares), color,
                             hole);
        }
    }
}

void Image::PaintTiled(Painter& painter, const Rect& rect) const
{
    // Half a texel short of each side, so that the joins do not blend with the atlas around the sprite.
    const float edge = 0.5f / _sprite->rect.width;
    const float tile = NativeSize().x;
    // The last tile is cut, not squeezed: a width of 150 with tiles of 64 gives 64, 64 and 22, the
    // last with 22/64 of the texture. The height stretches.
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
    // The direction is where the fill grows to, so an amount of 0.3 shows the right-hand 0.3.
    case FillDirection::Left: return {1 - amount, 0, amount, 1};
    case FillDirection::Up: return {0, 0, 1, amount};
    case FillDirection::Down: return {0, 1 - amount, 1, amount};
    }
    return {};
}

} // namespace Quorvale::Engine::Ui
