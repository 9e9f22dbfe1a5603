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

// Draws for one graphic, in that graphic's own units.
class Painter final {
public:
    Painter(QuadBatch& batch, const Affine& transform, Color tint, float restScale)
        : _batch(batch), _transform(transform), _tint(tint), _restScale(restScale)
    {
    }

    // A null texture is plain white.
    void DrawQuad(Texture* texture, const Rect& area, const Rect& uv, Color color);
    // With an `outline`, draws the letters that much fatter.
    void DrawText(const TextLayout& text, Vector2 origin, Color color, float outline = 0);

private:
    QuadBatch& _batch;
    Affine _transform;
    Color _tint;
    float _restScale;
};

} // namespace Quorvale::Engine::Ui
