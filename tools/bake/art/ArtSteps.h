#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

void BakeSprites(const Context& context);
void BakeTiles(const Context& context);
void BakeScenery(const Context& context);
// The home-screen icons of the web page, from art/web/Icon.svg.
void BakeWebIcons(const Context& context);

} // namespace Quorvale::Bake
