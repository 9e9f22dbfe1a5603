#pragma once

#include "engine/graphics/Renderer.h"

namespace Quorvale {

// The bar over a wounded creature, centred on its object. It is drawn unlit.
class HealthbarViewer final : public Engine::Renderer {
public:
    // In tiles.
    explicit HealthbarViewer(float width) : _width(width) {}

    // Hides the bar at full health and at none.
    void UpdateHealth(float current, float max);
    float Fill() const { return _fill; }

    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    float _width;
    float _fill = 1;
};

} // namespace Quorvale
