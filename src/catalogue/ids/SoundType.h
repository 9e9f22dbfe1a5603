#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// clang-format off
QUORVALE_ENUM(SoundType, std::int32_t,
    None = 0,
    ButtonClick = 1,
    DigDirt = 2,
    DigGrass = 3,
    DigGlass = 4,
    DigIce = 5,
    DigMetal = 6,
    DigPumpkin = 7,
    DigSand = 8,
    DigSnow = 9,
    DigStone = 10,
    DigWood = 11,
    DigChain = 12,
    DigPot = 13,
    Drop = 14,
    PickUp = 15,
    ApplyPotion = 16,
    SpillWater = 17,
    ApplyCrystalHeart = 18,
    OpenDoor = 19,
    BuildOutOfRange = 20,
    Shoot = 21,
    DropCoins = 22,
    EntityDeath = 23,
    BuildBlock = 24,
    FallInWater = 25);
// clang-format on

} // namespace Quorvale
