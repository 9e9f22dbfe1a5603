#pragma once

#include "engine/graphics/Material.h"
#include "rendering/parallax/ParallaxPicture.h"
#include "rendering/parallax/ParallaxTransformElement.h"

namespace Quorvale {

// Hills, trees or a cave wall: one picture on every segment. It goes on downwards without end, by repeating or by
// its bottom row, so that no gap opens between the layers of two height bands.
class SceneryParallaxElement final : public ParallaxTransformElement {
public:
    explicit SceneryParallaxElement(const Engine::Json& layer);

    float OpaqueTop() const override;
    float OpaqueTopOver(float left, float right) const override;
    float OpaqueTopMost() const override;
    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    // Whether its solid part hides what is behind it.
    bool HidesBehind() const;
    // Of the topmost copy, when it repeats.
    Rect PictureArea(int segment) const;
    class Hidden;

    void DrawCopies(Engine::QuadBatch& batch, const Rect& view, float floor, const Hidden& hidden,
                    ParallaxPicture::Part part) const;

    ParallaxPicture _picture;
    ParallaxPicture _transition; // stands on the top edge
    Vector2 _rows;               // the picture's bottom and top, from the layer's centre
    bool _repeats;
    Engine::MaterialPtr _opaque; // the layer's own material, unblended
};

} // namespace Quorvale
