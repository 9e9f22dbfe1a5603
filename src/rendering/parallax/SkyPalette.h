#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace Quorvale {

// The colours of one moment of the day.
struct SkyPalette {
    Color zenith;
    Color middle;
    Color horizon;
    Color warmth; // of the light on the land, apart from its strength
    Color haze;   // the light on clouds and far hills
    float stars = 0;

    static SkyPalette At(std::int64_t tickOfDay);

    // Under a share, 0..1, of rain cloud.
    SkyPalette Overcast(float share) const;
    // What full sky light looks like at a daylight level of 0..1.
    Color Light(float level) const;
};

} // namespace Quorvale
