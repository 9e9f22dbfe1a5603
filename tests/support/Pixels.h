#pragma once

#include "engine/math/Color.h"

#include <ostream>

namespace Quorvale {

inline void PrintTo(Color32 color, std::ostream* stream)
{
    *stream << +color.r << ' ' << +color.g << ' ' << +color.b << ' ' << +color.a;
}

namespace Testing {

// The graphics driver has leaks and races of its own, so tests of real pixels sit out the sanitizers' runs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool CanDrawPixels = false;
#else
inline constexpr bool CanDrawPixels = true;
#endif

} // namespace Testing
} // namespace Quorvale
