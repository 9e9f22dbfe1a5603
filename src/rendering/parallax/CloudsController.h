#pragma once

#include "engine/math/Bounds.h"
#include "rendering/parallax/ParallaxPicture.h"

#include <span>
#include <vector>

namespace Quorvale {

// The clouds of one segment, scattered round its centre so that none touches another.
class CloudsController final {
public:
    static constexpr float LIMIT = 10.5f;
    static constexpr int TRY_NUMBER = 20;

    void Add(ParallaxPicture picture, Vector2 size) { _clouds.push_back({std::move(picture), {{}, size}}); }
    std::vector<Vector2> CloudsPositions() const;
    // The first clouds take the given places and the rest are placed at random; one that finds no room is dropped.
    void UpdateCloudsPositions(std::span<const Vector2> positions);

    void Draw(Engine::QuadBatch& batch, Vector2 center, float floor, Color32 tint) const;

private:
    struct Cloud {
        ParallaxPicture picture;
        Bounds bounds;
    };

    bool Place(size_t index);

    std::vector<Cloud> _clouds;
};

} // namespace Quorvale
