#include "engine/ui/Painter.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Toolkit.h"

#include <cmath>

namespace Quorvale::Engine::Ui {

Painter::Painter(QuadBatch& batch, const Affine& transform, Color tint, float restScale)
    : _batch(&batch), _pixelsPerUnit(batch.PixelsPerUnit()), _transform(transform), _tint(tint), _restScale(restScale)
{
}

Painter::Painter(GlyphBudget& budget, const Affine& transform, float restScale)
    : _batch(nullptr), _budget(&budget), _pixelsPerUnit(1), _transform(transform), _restScale(restScale)
{
}

void Painter::DrawQuad(Texture* texture, const Rect& area, const Rect& uv, Color color)
{
    color = color * _tint;
    if (!_batch || area.IsEmpty() || color.a <= 0)
        return;
    _batch->Draw(texture, _transform, area, uv, Color32::From(color));
}

void Painter::DrawText(const TextLayout& text, Vector2 origin, Color color, float outline)
{
    const float pixelsPerUnit = _restScale * _pixelsPerUnit;
    const int pixelSize = static_cast<int>(std::lround(text.size * pixelsPerUnit));
    if (pixelSize < 1)
        return;

    // Letters are sharp only on whole pixels; text that moves with the world, turns or swells glides instead.
    const bool snaps =
        _pixelsPerUnit == 1 && _transform.xAxis.y == 0 && std::abs(_transform.yAxis.y - _restScale) < 1e-4f;
    const float unitsPerPixel = snaps ? 1 / pixelsPerUnit : text.size / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = Toolkit::Instance().Glyphs();
    if (_budget) {
        for (const TextLayout::Glyph& placed : text.glyphs) {
            if (atlas.Has(placed.character, pixelSize, outline * pixelsPerUnit))
                continue;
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
            pen += (glm::round(screen) - screen) * unitsPerPixel;
        }
        DrawQuad(glyph.page,
                 Rect::FromMinMax(pen + glyph.area.Min() * unitsPerPixel, pen + glyph.area.Max() * unitsPerPixel),
                 glyph.uv, color);
    }
}

} // namespace Quorvale::Engine::Ui
