#pragma once

#include <cstdint>

namespace Quorvale {

// The numbers are stored in world files.
enum class Difficulty : std::int32_t { None, Easy, Normal, Hard };

} // namespace Quorvale
