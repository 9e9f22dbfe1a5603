#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Bounds.h"

#include <optional>

namespace Quorvale::Engine {

// Draws a sprite with its pivot on the object, turned and scaled with it; a negative scale mirrors.
class SpriteRenderer final : public Renderer {
public:
    explicit SpriteRenderer(SpritePtr sprite = nullptr)
    {
        DrawAsOnePart();
        SetSprite(std::move(sprite));
    }

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite)
    {
        _sprite = std::move(sprite);
        _localRect = _sprite ? _sprite->LocalRect() : Rect{};
        _uvTextureSize.reset();
    }
    Color GetColor() const { return _color; }
    void SetColor(Color color)
    {
        _color = color;
        _vertexColor = Color32::From(color);
    }
    void SetAlpha(float alpha) { SetColor({_color.r, _color.g, _color.b, alpha}); }

    // The upright box round what is drawn; a point when there is no sprite.
    Bounds WorldBounds() const;

    void Draw(QuadBatch& batch, int part) override;

private:
    SpritePtr _sprite;
    Rect _localRect; // the sprite's, which does not change
    // The sprite's texture coordinates, for a texture of that size.
    Rect _uv;
    std::optional<Vector2> _uvTextureSize;
    Color _color{1, 1, 1, 1};
    Color32 _vertexColor = Color32::From(_color);
};

} // namespace Quorvale::Engine
