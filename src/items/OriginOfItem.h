#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// How an item came into an inventory.
QUORVALE_ENUM(OriginOfItem, std::int32_t, Unknown = 0, Generated = 1, Drop = 2, Chest = 3, Backpack = 4, Shop = 5,
              Craft = 6, Quest = 7);

} // namespace Quorvale
