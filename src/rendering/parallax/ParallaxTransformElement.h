#pragma once

#include "engine/base/Json.h"
#include "rendering/parallax/ParallaxElement.h"

namespace Quorvale {

// A layer of four segments side by side; the one that falls behind comes round to the other end.
class ParallaxTransformElement : public ParallaxElement {
public:
    static constexpr int SEGMENTS_COUNT = 4;

    Vector2 Position() const override { return _center; }
    void SetPosition(Vector2 position) override;
    void Scroll(Vector2 cameraMove, float cameraY, float horizontalSpeed) override;
    void SetLimits(float minY, float maxY) override;
    void SetStaticLight(Vector4 blockLight) override;

    // How far it has drifted by itself.
    float UnconditionalShift() const { return _unconditionalShift; }
    void AddShift(float shift);

protected:
    ParallaxTransformElement(const Engine::Json& layer, Vector2 defaultSize);

    Vector2 SegmentSize() const { return _size; }
    // In the world.
    Vector2 SegmentCenter(int segment) const;

private:
    void Update() override;

    Vector2 _size;
    float _unconditionalSpeed;
    bool _enableVerticalParallax;
    float _minY = 0;
    float _maxY = 0;
    Vector2 _center;
    float _unconditionalShift = 0;
};

} // namespace Quorvale
