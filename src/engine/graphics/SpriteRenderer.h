#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Bounds.h"

namespace Quorvale::Engine {

// Draws a sprite with its pivot on the object, turned and scaled with it; a negative scale mirrors.
class SpriteRenderer final : public Renderer {
public:
    explicit SpriteRenderer(SpritePtr sprite = nullptr) : _sprite(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // The upright box round what is drawn; a point when there is no sprite.
    Bounds WorldBounds() const;

    void Draw(QuadBatch& batch, int part) override;

private:
    SpritePtr _sprite;
    Color _color{1, 1, 1, 1};
};

} // namespace Quorvale::Engine
