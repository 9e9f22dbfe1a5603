#pragma once

#include "bake/worlds/Land.h"

namespace Quorvale::Bake {

// Brings the columns to one height and eases the ground on both sides into it.
void LevelGround(Land& land, Columns columns, int height, int blendWidth);

} // namespace Quorvale::Bake
