#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// clang-format off
QUORVALE_ENUM(ParticleType, std::int32_t,
    None = 0,
    TNT = 1,
    TileHit = 2,
    TorchStaticLight = 3,
    TorchDynamicLight = 4,
    CampfireStaticLight = 5,
    RayHit = 6,
    FireBallImp = 7,
    FireBall = 8,
    FireBolt = 9,
    IceBolt = 10,
    PoisonBolt = 11,
    PoisonArrow = 12,
    WyvernBomb = 13,
    OnFire = 14,
    Rain = 15,
    Snow = 16,
    SandStorm = 17,
    Recall = 18,
    OreSparkles = 19,
    ShiningFlower = 20);
// clang-format on

} // namespace Quorvale
