/*
 * Names two kinds of world, held as the 32-bit values 0 and 1.
 */
#pragma once

#include <cstdint>

namespace Quorvale {

enum class WorldType : std::int32_t { Endless, Flat };

} // namespace Quorvale
