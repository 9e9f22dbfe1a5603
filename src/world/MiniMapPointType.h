/*
 * Tells apart the minimap points that World::UpdatePoint passes on, in one byte each.
 */
#pragma once

#include <cstdint>

namespace Quorvale {

enum class MiniMapPointType : std::uint8_t {
    None,
    Player,
    PlayerTomb,
    Guide,
    DarkSpirit,
    FlyingSkeleton,
    MegaArcher,
    MegaSlime,
    MegaZombie,
    Wyvern,
    PotionSeller,
};

} // namespace Quorvale
