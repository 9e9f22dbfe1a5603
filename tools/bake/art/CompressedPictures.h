#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Beside each baked picture, the same picture compressed for phones' devices ("Ui.astc" beside "Ui.png"), with the
// smaller levels that the game samples where a picture is drawn smaller than it is.
void CompressPictures(const Context& context);

} // namespace Quorvale::Bake
