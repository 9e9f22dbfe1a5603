/*
 * Sorts entities into broad groups, which settings validation uses to choose required records.
 */
#pragma once

#include "engine/base/Enum.h"

namespace Quorvale {

QUORVALE_ENUM(EntityBehavior, int, Undefined, Peaceful, Hostile, NPC, Boss, Player, Item, Projectile);

} // namespace Quorvale
