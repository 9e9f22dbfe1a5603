/*
 * Declares the call that turns a plan into finished land.
 */
#pragma once

#include "bake/worlds/Land.h"

namespace Quorvale::Bake {

Land BuildWorld(const WorldPlan& plan);

} // namespace Quorvale::Bake
