#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Bounds.h"

#include <limits>

namespace Quorvale::Engine {

// Draws a sprite with its pivot on the object, turned and scaled with it; a negative scale mirrors.
class SpriteRenderer final : public Renderer {
public:
    explicit SpriteRenderer(SpritePtr sprite = nullptr)
    {
        DrawAsOnePart();
        DrawAsSprite();
        SetSprite(std::move(sprite));
    }

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite)
    {
        _sprite = std::move(sprite);
        _localRect = _sprite ? _sprite->LocalRect() : Rect{};
        _uvTextureSize = Vector2(std::numeric_limits<float>::quiet_NaN());
    }
    Color GetColor() const { return _color; }
    void SetColor(Color color)
    {
        _color = color;
        _vertexColor = Color32::From(color);
        _shown = !(color.a <= 0);
    }
    void SetAlpha(float alpha) { SetColor({_color.r, _color.g, _color.b, alpha}); }

    // The upright box round what is drawn; a point when there is no sprite.
    Bounds WorldBounds() const;

    void Draw(QuadBatch& batch, int part) override;
    // The same, called by a camera for a running sprite.
    void DrawSprite(QuadBatch& batch) { DrawOn(batch, DrawnObject()); }

private:
    void DrawOn(QuadBatch& batch, const GameObject& object);

    // What drawing reads, together after the renderer's own.
    SpritePtr _sprite;
    Rect _localRect; // the sprite's, which does not change
    // The sprite's texture coordinates, for a texture of that size; none, which equals no size, until it is drawn.
    Rect _uv;
    Vector2 _uvTextureSize{std::numeric_limits<float>::quiet_NaN()};
    Color32 _vertexColor{255, 255, 255, 255};
    bool _shown = true; // not wholly transparent
    Color _color{1, 1, 1, 1};
};

} // namespace Quorvale::Engine
