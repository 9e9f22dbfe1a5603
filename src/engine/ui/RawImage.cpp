/*
 * Paints a texture over the rectangle, or nothing without one.
 */
#include "engine/ui/RawImage.h"

#include "engine/graphics/Texture.h"
#include "engine/ui/Painter.h"

namespace Quorvale::Engine::Ui {

void RawImage::Paint(Painter& painter, const Rect& rect)
{
    if (!texture || rect.IsEmpty())
        return;
    Rect shown = uv;
    if (cover) {
        const Vector2 fit = rect.Size() / (texture->Size() * uv.Size());
        // A square texture on a rectangle of 200 by 100 shows its full width and the middle half
        // of its height.
        const Vector2 half = uv.Size() * fit / std::max(fit.x, fit.y) / 2.0f;
        shown = Rect::FromMinMax(uv.Center() - half, uv.Center() + half);
    }
    painter.DrawQuad(texture.get(), rect, shown, color);
}

} // namespace Quorvale::Engine::Ui
