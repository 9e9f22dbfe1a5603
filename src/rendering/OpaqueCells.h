#pragma once

#include "core/Constants.h"

#include <array>
#include <cstdint>

namespace Quorvale {

// Of a chunklet's cells, those that its mesh hides all behind: bit y of column x.
using OpaqueCells = std::array<std::uint32_t, Constants::ChunkletSizeX>;
static_assert(Constants::ChunkletSizeY <= 32);

} // namespace Quorvale
