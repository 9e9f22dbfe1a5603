#pragma once

#include "engine/base/Json.h"
#include "rendering/parallax/ParallaxElement.h"

namespace Quorvale {

// A layer that stays in front of the camera while its texture scrolls. Its limits and its light are its own.
class ParallaxOffsetElement final : public ParallaxElement {
public:
    explicit ParallaxOffsetElement(const Engine::Json& layer);

    Vector2 Position() const override { return {}; }
    void SetPosition(Vector2) override {}
    // The speed is in widths of the picture for each tile.
    void Scroll(Vector2 cameraMove, float cameraY, float horizontalSpeed) override;
    void SetLimits(float, float) override {}
    void SetStaticLight(Vector4) override {}

    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    Engine::TexturePtr _texture;
    Vector2 _size;
    float _minY;
    float _maxY;
    float _offset = 0;
    float _centerY = 0;
};

} // namespace Quorvale
