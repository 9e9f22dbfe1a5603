#pragma once

#include "rendering/parallax/CloudsController.h"
#include "rendering/parallax/ParallaxTransformElement.h"

#include <array>

namespace Quorvale {

// The drifting clouds, which keep to their own height whatever band the camera is in.
class CloudsParallaxElement final : public ParallaxTransformElement {
public:
    explicit CloudsParallaxElement(const Engine::Json& layer);

    void SetLimits(float minY, float maxY) override;
    // Scatters the clouds, or puts them where those of the previous biome are.
    void UpdateCloudsPositions(const CloudsParallaxElement* previous);

    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    std::array<CloudsController, SEGMENTS_COUNT> _clouds;
    float _lift; // of the clouds above the layer's centre
};

} // namespace Quorvale
