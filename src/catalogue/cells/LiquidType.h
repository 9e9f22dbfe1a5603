#pragma once

#include <cstdint>

namespace Quorvale {

// The numbers are stored in chunk files.
enum class LiquidType : std::uint8_t { None, Water, Lava };

} // namespace Quorvale
