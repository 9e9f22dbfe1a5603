#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <optional>
#include <span>

namespace Quorvale::Engine {
class QuadBatch;
class Texture;
struct TextLayout;
} // namespace Quorvale::Engine

namespace Quorvale::Engine::Ui {

// How many glyphs not yet made may be made, and how many more were wanted.
struct GlyphBudget {
    int left = 0;
    int wanting = 0;
};

// Draws for one graphic, in that graphic's own units.
class Painter final {
public:
    Painter(QuadBatch& batch, const Affine& transform, Color tint, float restScale);
    // Draws nothing, but makes the glyphs that its texts would be drawn with on the screen, as many as the budget
    // allows.
    Painter(GlyphBudget& budget, const Affine& transform, float restScale);

    // Parts of the canvas that graphics painted later cover with opaque pixels: what falls there is left out. The
    // span must outlive the painter.
    void SetCovered(std::span<const Rect> covered) { _covered = covered; }

    // A null texture is plain white. Nothing is drawn within the `hole`, where the texture shows nothing.
    void DrawQuad(Texture* texture, const Rect& area, const Rect& uv, Color color, const Rect& hole = {});
    // With an `outline`, draws the letters that much fatter.
    void DrawText(const TextLayout& text, Vector2 origin, Color color, float outline = 0);

private:
    // The parts of the quad outside the holes from the `next` on: the hole, then the covered parts of the canvas.
    void DrawOutside(Texture* texture, const Rect& area, const Rect& uv, Color32 color, const Rect& hole, size_t next);
    // The part of the canvas that a rectangle of the graphic's covers, where the graphic is not turned.
    std::optional<Rect> OnCanvas(const Rect& local) const;
    Rect InGraphic(const Rect& onCanvas) const;

    QuadBatch* _batch;
    GlyphBudget* _budget = nullptr;
    float _pixelsPerUnit; // of the batch; the screen's is 1
    Affine _transform;
    Color _tint;
    float _restScale;
    std::span<const Rect> _covered;
};

} // namespace Quorvale::Engine::Ui
