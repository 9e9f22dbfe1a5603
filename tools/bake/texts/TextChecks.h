#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Holds every language's sheets to the English ones, and all of them to the fonts, which must be baked already.
void CheckTexts(const Context& context);

} // namespace Quorvale::Bake
