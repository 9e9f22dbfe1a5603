#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Recipes to Sounds/<name>.ogg.
void BakeSounds(const Context& context);
// ABC scores to Music/<name>.ogg, each a seamless loop.
void BakeMusic(const Context& context);

} // namespace Quorvale::Bake
