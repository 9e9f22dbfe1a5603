/*
 * Fixes a number for each biome, so reordering the names changes no value.
 */
#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

QUORVALE_ENUM(BiomeId, std::int16_t, None = 0, Forest = 1, Mushroom = 2, Jungle = 3, Desert = 4, Ocean = 5, Snow = 6,
              Dungeon = 7, Hell = 8);

} // namespace Quorvale
