#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

namespace Quorvale::Engine {

// A straight line. Its ends and its width are in world units, wherever its object is.
class LineRenderer final : public Renderer {
public:
    Vector2 From() const { return _from; }
    Vector2 To() const { return _to; }
    void SetPoints(Vector2 from, Vector2 to);
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    void SetColor(Color color) { _color = color; }
    // Stretched along the line, its left edge at the start. "Particles/Beam" is a glowing ray.
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    void Draw(QuadBatch& batch, int part) override;

private:
    Vector2 _from{};
    Vector2 _to{};
    float _width = 0.1f;
    Color _color{1, 1, 1, 1};
    SpritePtr _sprite;
};

} // namespace Quorvale::Engine
