/*
 * Numbers the crafting stations in one byte; None is the default of a tile kind.
 */
#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

QUORVALE_ENUM(CraftingStation, std::uint8_t, None = 0, ByHand = 1, Workbench = 2, Furnace = 3, Anvil = 4, Sawmill = 5,
              Loom = 6, AlchemyTable = 7, PlacedBottle = 8, All = 9);

} // namespace Quorvale
