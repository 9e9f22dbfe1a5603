#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

QUORVALE_ENUM(TileMeshType, std::int32_t, Regular = 0, Stairs = 1);

// Which placing and destroying rules apply to a tile kind.
QUORVALE_ENUM(BuildManagerType, std::int32_t, Regular = 0, Door = 1, Bed = 2, Tree = 3, Water = 4, Cactus = 5, Lava = 6,
              Chest = 7, Torch = 8, Campfire = 9, ShiningFlower = 10);

// The side by which a tile is held: Top hangs from the cell above, Bottom stands on the cell below.
QUORVALE_ENUM(Pivot, std::int32_t, Center = 0, Bottom = 1, Left = 2, Top = 3, Right = 4);

} // namespace Quorvale
