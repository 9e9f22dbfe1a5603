#pragma once

#include "engine/graphics/Renderer.h"

#include <limits>
#include <span>
#include <vector>

namespace Quorvale {

// One layer of the background. Its object stands in the camera's column at row 0, so x counts from the camera and y
// is a world row.
class ParallaxElement : public Engine::Renderer {
public:
    static constexpr float Nowhere = std::numeric_limits<float>::lowest();

    virtual Vector2 Position() const = 0;
    virtual void SetPosition(Vector2 position) = 0;
    // A horizontal speed of 1 keeps the layer fixed on the screen.
    virtual void Scroll(Vector2 cameraMove, float cameraY, float horizontalSpeed) = 0;
    // The rows between which it slides as the camera climbs.
    virtual void SetLimits(float minY, float maxY) = 0;
    virtual void SetStaticLight(Vector4 blockLight) = 0;
    void SetAlpha(float alpha) { _alpha = alpha; }
    float Alpha() const { return _alpha; }

    // Below this height it hides all that is behind it, which need not be drawn there.
    virtual float OpaqueTop() const { return Nowhere; }
    // The same over a span of x, which may be higher.
    virtual float OpaqueTopOver(float, float) const { return OpaqueTop(); }
    // The highest that OpaqueTopOver answers over any span.
    virtual float OpaqueTopMost() const { return OpaqueTop(); }
    // How much of it the layers in front hide everywhere, and the nearest of them.
    void SetHiddenBelow(float y, const ParallaxElement* inFront = nullptr)
    {
        _hiddenBelow = y;
        _inFront = inFront;
    }

protected:
    // A layer in front that may hide more of it than HiddenBelow, up to its top.
    struct Front {
        const ParallaxElement* layer;
        float top;
    };

    Color32 Tint() const { return Color32::From(Color().WithAlpha(_alpha)); }
    float HiddenBelow() const { return _hiddenBelow; }
    // From the nearest, as they stand now.
    std::vector<Front> Fronts() const;
    // The height below which the layers in front hide it over a span of x, at least that given: a layer whose top is
    // no higher is not asked.
    static float HiddenOver(std::span<const Front> fronts, float left, float right, float atLeast);

private:
    float _alpha = 1;
    float _hiddenBelow = Nowhere;
    const ParallaxElement* _inFront = nullptr;
};

} // namespace Quorvale
