/*
 * Reduces a resolution to a short ratio by trying denominators upward from 1; a height of zero or
 * less gives 1:1.
 */
#include "core/AspectRatio.h"

#include "engine/base/Log.h"

#include <cmath>

namespace Quorvale::AspectRatio {

Vector2 GetAspectRatio(int width, int height, bool debug)
{
    if (height <= 0)
        return {1, 1};
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // The loop ends by 10, since some denominator up to 10 brings any ratio within 1/11 of a whole
    // number.
    for (int denominator = 1;; ++denominator) {
        const double exact = ratio * static_cast<float>(denominator);
        const double numerator = std::nearbyint(exact * 100) / 100;
        // For 1920 x 1080, 4 gives 7.11 and is refused, while 9 gives 16.
        if (std::abs(numerator - std::nearbyint(exact)) >= 0.1)
            continue;
        if (debug)
            Log::Info("Aspect ratio is {}:{} (Resolution: {}x{})", static_cast<float>(exact), denominator, width,
                      height);
        return {numerator, denominator};
    }
}

} // namespace Quorvale::AspectRatio
