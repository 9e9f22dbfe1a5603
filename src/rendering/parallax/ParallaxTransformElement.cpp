#include "rendering/parallax/ParallaxTransformElement.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Quorvale {

ParallaxTransformElement::ParallaxTransformElement(const Engine::Json& layer, Vector2 defaultSize)
    : _size(layer["size"].AsVector2(defaultSize)),
      _unconditionalSpeed(layer["drift"].AsFloat()),
      _enableVerticalParallax(!layer.Has("row")),
      _center(0, layer["row"].AsFloat())
{
}

// The height is the camera's to decide: layers that hand their place on may differ in size.
void ParallaxTransformElement::SetPosition(Vector2 position)
{
    _center.x = position.x;
}

void ParallaxTransformElement::Scroll(Vector2 cameraMove, float cameraY, float horizontalSpeed)
{
    if (std::abs(cameraMove.x) > _size.x)
        _center.x = 0;
    else
        _center.x += (horizontalSpeed - 1) * cameraMove.x;

    // Its bottom touches the lower limit when the camera is there, and its top the upper one.
    const float span = _maxY - _minY;
    const float middle = _minY + span / 2;
    if (_enableVerticalParallax && span > 0)
        _center.y = middle + (span - _size.y) * (cameraY - middle) / span;
}

void ParallaxTransformElement::SetLimits(float minY, float maxY)
{
    _minY = minY;
    _maxY = maxY;
}

void ParallaxTransformElement::SetStaticLight(Vector4 blockLight)
{
    OwnMaterial().SetVector("_BlockLight", blockLight);
}

void ParallaxTransformElement::AddShift(float shift)
{
    _unconditionalShift += shift;
    _center.x += shift;
}

Vector2 ParallaxTransformElement::SegmentCenter(int segment) const
{
    const int fromMiddle = segment - SEGMENTS_COUNT / 2;
    const float x = _center.x + static_cast<float>(fromMiddle) * _size.x;
    return GetGameObject().Position() + Vector2(std::remainder(x, SEGMENTS_COUNT * _size.x), _center.y);
}

void ParallaxTransformElement::Update()
{
    AddShift(_unconditionalSpeed * Engine::Time::Delta());
}

} // namespace Quorvale
