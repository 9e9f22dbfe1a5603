#pragma once

#include "engine/math/Color.h"

#include <cstddef>
#include <string_view>

// A log for hunting a fault: Dump.txt in the save folder holds the last batch of lines. Main thread only.
namespace Quorvale::DebugHelper {

inline constexpr std::size_t DumpCount = 100;

void Log(std::string_view message, Color color = {1, 1, 1, 1});
// Replaces the file with the pending lines: if forced, or once there are DumpCount of them.
void Dump(bool force);

} // namespace Quorvale::DebugHelper
