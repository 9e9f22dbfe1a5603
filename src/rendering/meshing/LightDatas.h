#pragma once

#include "engine/math/Color.h"
#include "world/light/LightData.h"

namespace Quorvale {

// The light of a cell and of its eight neighbours.
struct LightDatas {
    LightData current, top, bottom, right, left, topRight, bottomRight, bottomLeft, topLeft;
    // The shadow that blocks cast on the wall at each corner, by [is top][is right].
    std::uint8_t shadows[2][2]{};

    // A corner of the cell, lit by the four cells that meet there: shadow in red, block light in green, sky
    // light in blue.
    Color32 GetSoftLight(bool isTopVertex, bool isRightVertex, float decorScale) const;
};

} // namespace Quorvale
