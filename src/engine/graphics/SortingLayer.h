#pragma once

#include "engine/base/Enum.h"

namespace Quorvale::Engine {

// Back to front. Creatures and items stand in Default, between the walls and the blocks; world-space labels and bars
// go in Interface.
QUORVALE_ENUM(SortingLayer, int, Parallax, Background, Default, Corpse, Foreground, Particles, Cursor, Interface);

} // namespace Quorvale::Engine
