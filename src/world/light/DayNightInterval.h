/*
 * Names the four parts of the day that the daylight follows.
 */
#pragma once

#include <cstdint>

namespace Quorvale {

enum class DayNightInterval : std::int32_t { Day, Night, Dawn, Dusk };

} // namespace Quorvale
