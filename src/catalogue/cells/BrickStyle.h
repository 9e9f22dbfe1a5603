#pragma once

#include <cstdint>

namespace Quorvale {

// The shape of a block. The numbers are stored in chunk files.
enum class BrickStyle : std::uint8_t {
    Full,
    HalfBrick,
    SlopeTopRight,
    SlopeTopLeft,
    SlopeBottomRight,
    SlopeBottomLeft
};

} // namespace Quorvale
