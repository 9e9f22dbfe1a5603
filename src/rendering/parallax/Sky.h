#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "rendering/parallax/SkyPalette.h"

#include <limits>

namespace Quorvale {

// The sky of the hour, with its sun, moon and stars. It also tells the shaders the colour of the daylight.
class Sky final : public Engine::Renderer {
public:
    void SetHiddenBelow(float y) { _hiddenBelow = y; }

    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    void Awake() override;
    void LateUpdate() override;

    void DrawGradient(Engine::QuadBatch& batch, const Rect& view) const;
    void DrawStars(Engine::QuadBatch& batch, const Rect& view) const;
    // The progress runs from 0 at its rising to 1 at its setting.
    void DrawLuminary(Engine::QuadBatch& batch, const Rect& view, const Engine::SpritePtr& disc, float progress,
                      Color tint, Color halo) const;
    void DrawSprite(Engine::QuadBatch& batch, const Engine::SpritePtr& sprite, Vector2 center, float size,
                    Color tint) const;

    Engine::MaterialPtr _opaque;
    Engine::SpritePtr _sun, _moon, _star, _halo;
    SkyPalette _palette;
    std::int64_t _tickOfDay = 0;
    // These three change at a stroke in the game, and are eased here.
    float _shownDaylight = 0;
    float _overcast = 0;
    float _depthLight = 0;
    float _hiddenBelow = std::numeric_limits<float>::lowest();
};

} // namespace Quorvale
