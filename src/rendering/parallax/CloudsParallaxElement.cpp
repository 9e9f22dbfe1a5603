/*
 * Draws clouds on each segment of a repeating layer, the same pictures everywhere but with places
 * of their own per segment. When a biome takes over from another, the shift and the places are
 * carried across, so that the sky does not jump.
 */
#include "rendering/parallax/CloudsParallaxElement.h"

#include <cmath>

namespace Quorvale {
namespace {

constexpr Vector2 DefaultSize{34, 6};
constexpr float LowestRow = 975;
constexpr float HighestRow = 1100;

} // namespace

CloudsParallaxElement::CloudsParallaxElement(const Engine::Json& layer)
    : ParallaxTransformElement(layer, DefaultSize), _lift(layer["lift"].AsFloat())
{
    for (const Engine::Json& name : layer["pictures"].Elements()) {
        const ParallaxPicture picture(name.AsString());
        // At 24 pixels a tile, a picture 48 pixels wide becomes a cloud 2 tiles wide.
        for (CloudsController& segment : _clouds)
            segment.Add(picture, picture.PixelSize() / layer["pixelsPerTile"].AsFloat(24));
    }
}

void CloudsParallaxElement::SetLimits(float, float)
{
    // The limits passed in are not used.
    ParallaxTransformElement::SetLimits(LowestRow, HighestRow);
}

void CloudsParallaxElement::UpdateCloudsPositions(const CloudsParallaxElement* previous)
{
    // The layer repeats every 34 tiles, so a shift of 75 comes down to 7.
    if (previous)
        AddShift(std::fmod(previous->UnconditionalShift(), DefaultSize.x));
    for (int i = 0; i < SEGMENTS_COUNT; ++i)
        _clouds[i].UpdateCloudsPositions(previous ? previous->_clouds[i].CloudsPositions() : std::vector<Vector2>());
}

void CloudsParallaxElement::Draw(Engine::QuadBatch& batch, int)
{
    for (int i = 0; i < SEGMENTS_COUNT; ++i)
        _clouds[i].Draw(batch, SegmentCenter(i) + Vector2(0, _lift), HiddenBelow(), Tint());
}

} // namespace Quorvale
