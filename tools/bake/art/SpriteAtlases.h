#pragma once

#include "bake/art/ArtFolders.h"

namespace Quorvale::Bake {

// Makes an atlas of each folder of sprites/ whose drawings changed. One bad atlas does not hold up the others.
void BakeSpriteAtlases(const ArtFolders& folders);

} // namespace Quorvale::Bake
