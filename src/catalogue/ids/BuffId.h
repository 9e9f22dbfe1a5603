#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// The timed effects that have an icon. A creature carries at most one of each.
QUORVALE_ENUM(BuffId, std::int32_t, None = 0, PotionSickness = 1, OnFire = 2, ObsidianSkin = 3, CozyFire = 4,
              Burning = 5, ManaRegeneration = 6);

} // namespace Quorvale
