#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// The mesh layers of a chunklet, each with its own atlas and material.
QUORVALE_ENUM(Submesh, std::int32_t, Mask = 0, Water = 1, Tiles = 2, NonColliders = 3, Wall = 4);

} // namespace Quorvale
