/*
 * Draws the quads and texts of one graphic into a batch, or, given a budget instead, only makes
 * the glyphs its texts will need. DrawText sends each letter through DrawQuad, which applies the
 * tint and leaves the cutting to DrawOutside. That method splits a quad around the hole and the
 * covered parts, calling itself for the pieces until nothing cuts them. The hole is in the
 * graphic's units and the covered parts are in the canvas's, so OnCanvas and InGraphic convert
 * between the two.
 */
#include "engine/ui/Painter.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Toolkit.h"

#include <cmath>

namespace Quorvale::Engine::Ui {
namespace {

bool Overlap(const Rect& a, const Rect& b)
{
    return !a.Intersection(b).IsEmpty();
}

// The texture's coordinates over a part of a quad, from those over the whole. The quad's own edges keep theirs as they
// are, so that the parts join as the whole would have been drawn.
Rect PartOfUv(const Rect& area, const Rect& uv, Vector2 from, Vector2 to)
{
    // A part starting at 50 of an area 200 wide, with uv from 0 to 1, starts at 0.25. The exact
    // comparisons below work because the parts copy the edges' values unchanged.
    const Vector2 min = area.Min(), max = area.Max(), uvMin = uv.Min(), uvMax = uv.Max();
    const auto at = [&](Vector2 point) {
        Vector2 result;
        for (int axis = 0; axis < 2; ++axis) {
            const float t = (point[axis] - min[axis]) / (max[axis] - min[axis]);
            result[axis] = point[axis] == min[axis]   ? uvMin[axis]
                           : point[axis] == max[axis] ? uvMax[axis]
                                                      : uvMin[axis] + t * (uvMax[axis] - uvMin[axis]);
        }
        return result;
    };
    return Rect::FromMinMax(at(from), at(to));
}

} // namespace

Painter::Painter(QuadBatch& batch, const Affine& transform, Color tint, float restScale)
    : _batch(&batch), _pixelsPerUnit(batch.PixelsPerUnit()), _transform(transform), _tint(tint), _restScale(restScale)
{
}

// One pixel per unit, as on the screen, so that the glyph sizes match those drawn there later.
Painter::Painter(GlyphBudget& budget, const Affine& transform, float restScale)
    : _batch(nullptr), _budget(&budget), _pixelsPerUnit(1), _transform(transform), _restScale(restScale)
{
}

void Painter::DrawQuad(Texture* texture, const Rect& area, const Rect& uv, Color color, const Rect& hole)
{
    color = color * _tint;
    if (!_batch || area.IsEmpty() || color.a <= 0)
        return;
    DrawOutside(texture, area, uv, Color32::From(color), hole, 0);
}

void Painter::DrawOutside(Texture* texture, const Rect& area, const Rect& uv, Color32 color, const Rect& hole,
                          size_t next)
{
    // The hole is cut first and only once: the parts are passed on with an empty one.
    Rect cut = area.Intersection(hole);
    if (cut.IsEmpty() && next < _covered.size()) {
        // Gives nothing for a turned graphic, which is then drawn whole even where it is covered.
        const std::optional<Rect> onCanvas = OnCanvas(area);
        // A picture drawn larger than it is, as the map's, may take its neighbouring texel across a cut: it is drawn
        // whole.
        const bool isLarger =
            texture && onCanvas &&
            glm::any(glm::lessThan(glm::abs(uv.Size()) * texture->Size(), onCanvas->Size() * _pixelsPerUnit * 0.999f));
        // The step to the next rectangle still runs after a cut is found, so the parts begin
        // behind it. Those passed over missed the whole quad and cannot touch a part of it.
        for (; onCanvas && !isLarger && cut.IsEmpty() && next < _covered.size(); ++next) {
            if (Overlap(*onCanvas, _covered[next]))
                cut = area.Intersection(InGraphic(_covered[next]));
        }
    }
    if (cut.IsEmpty()) {
        _batch->Draw(texture, _transform, area, uv, color);
        return;
    }
    // The rows below and above the cut, and the parts of its own rows to its left and right.
    const Vector2 min = area.Min(), max = area.Max(), cutMin = cut.Min(), cutMax = cut.Max();
    const auto part = [&](Vector2 from, Vector2 to) {
        if (from.x < to.x && from.y < to.y)
            DrawOutside(texture, Rect::FromMinMax(from, to), PartOfUv(area, uv, from, to), color, {}, next);
    };
    // A cut from (40, 40) to (60, 60) in a quad of 100 by 100 leaves two rows of 100 by 40 and two
    // sides of 40 by 20. A cut over the whole quad leaves no part, and nothing is drawn.
    part(min, {max.x, cutMin.y});
    part({min.x, cutMax.y}, max);
    part({min.x, cutMin.y}, {cutMin.x, cutMax.y});
    part({cutMax.x, cutMin.y}, {max.x, cutMax.y});
}

std::optional<Rect> Painter::OnCanvas(const Rect& local) const
{
    if (_transform.xAxis.y != 0 || _transform.yAxis.x != 0)
        return std::nullopt;
    const Vector2 a = _transform.Point(local.Min()), b = _transform.Point(local.Max());
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

Rect Painter::InGraphic(const Rect& onCanvas) const
{
    const Affine inverse = _transform.Inverse();
    const Vector2 a = inverse.Point(onCanvas.Min()), b = inverse.Point(onCanvas.Max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void Painter::DrawText(const TextLayout& text, Vector2 origin, Color color, float outline)
{
    // Taken from the scale at rest, not the current one, so text that swells keeps using the same
    // glyphs instead of asking for a new size at each step.
    const float pixelsPerUnit = _restScale * _pixelsPerUnit;
    const int pixelSize = static_cast<int>(std::lround(text.size * pixelsPerUnit));
    if (pixelSize < 1)
        return;

    // Letters are sharp only on whole pixels; text that moves with the world, turns or swells glides instead.
    const bool snaps =
        _pixelsPerUnit == 1 && _transform.xAxis.y == 0 && std::abs(_transform.yAxis.y - _restScale) < 1e-4f;
    // Snapped text maps a glyph's pixel to one screen pixel. Otherwise the rounding of the size is
    // undone: 12.6 pixels use glyphs of 13, shrunk back to 12.6.
    const float unitsPerPixel = snaps ? 1 / pixelsPerUnit : text.size / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = Toolkit::Instance().Glyphs();
    if (_budget) {
        for (const TextLayout::Glyph& placed : text.glyphs) {
            if (atlas.Has(placed.character, pixelSize, outline * pixelsPerUnit))
                continue;
            // Once the budget is spent, `wanting` counts places in the text: a missing letter that
            // occurs twice counts twice.
            if (_budget->left > 0) {
                --_budget->left;
                atlas.Get(placed.character, pixelSize, outline * pixelsPerUnit);
            } else {
                ++_budget->wanting;
            }
        }
        return;
    }
    for (const TextLayout::Glyph& placed : text.glyphs) {
        const GlyphAtlas::Glyph& glyph = atlas.Get(placed.character, pixelSize, outline * pixelsPerUnit);
        if (!glyph.page)
            continue;
        Vector2 pen = origin + placed.pen;
        if (snaps) {
            const Vector2 screen = _transform.Point(pen);
            // The shift is found in screen pixels and taken back into units: at 2 pixels per unit,
            // a pen at 10.3 moves by -0.15.
            pen += (glm::round(screen) - screen) * unitsPerPixel;
        }
        DrawQuad(glyph.page,
                 Rect::FromMinMax(pen + glyph.area.Min() * unitsPerPixel, pen + glyph.area.Max() * unitsPerPixel),
                 glyph.uv, color);
    }
}

} // namespace Quorvale::Engine::Ui
