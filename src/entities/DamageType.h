/*
 * Gives the kinds of damage one shared enumeration, with None first.
 */
#pragma once

#include "engine/base/Enum.h"

namespace Quorvale {

QUORVALE_ENUM(DamageType, int, None, Mob, Drowning, Blast, Player, Falling, Fire, Lava, Projectile, Ray, Debuff);

} // namespace Quorvale
