/*
 * Prints a colour in GoogleTest messages as four numbers rather than characters.
 */
#pragma once

#include "engine/math/Color.h"

#include <ostream>

namespace Quorvale {

inline void PrintTo(Color32 color, std::ostream* stream)
{
    *stream << +color.r << ' ' << +color.g << ' ' << +color.b << ' ' << +color.a;
}

} // namespace Quorvale
