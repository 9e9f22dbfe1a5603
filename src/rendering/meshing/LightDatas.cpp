/*
 * Blends the light of the four cells that meet at a corner into a vertex colour.
 */
#include "rendering/meshing/LightDatas.h"

#include "world/light/LightCalculator.h"

namespace Quorvale {

Color32 LightDatas::GetSoftLight(bool isTopVertex, bool isRightVertex, float decorScale) const
{
    const LightData diagonal =
        isTopVertex ? (isRightVertex ? topRight : topLeft) : (isRightVertex ? bottomRight : bottomLeft);
    const LightData32 light =
        LightCalculator::GetLightIntensity(current, isTopVertex ? top : bottom, isRightVertex ? right : left, diagonal);
    Color32 color = Color32::From(LightCalculator::ToColor(light, decorScale));
    // Set after the conversion, which would otherwise overwrite the shadow with its own red.
    color.r = shadows[isTopVertex][isRightVertex];
    return color;
}

} // namespace Quorvale
