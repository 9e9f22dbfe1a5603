#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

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

    // A null texture is plain white.
    void DrawQuad(Texture* texture, const Rect& area, const Rect& uv, Color color);
    // With an `outline`, draws the letters that much fatter.
    void DrawText(const TextLayout& text, Vector2 origin, Color color, float outline = 0);

private:
    QuadBatch* _batch;
    GlyphBudget* _budget = nullptr;
    float _pixelsPerUnit; // of the batch; the screen's is 1
    Affine _transform;
    Color _tint;
    float _restScale;
};

} // namespace Quorvale::Engine::Ui
