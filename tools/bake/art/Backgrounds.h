#pragma once

#include "bake/art/ArtFolders.h"

namespace Quorvale::Bake {

// Makes a picture of its own of each sprite in backgrounds/ that changed.
void BakeBackgrounds(const ArtFolders& folders);

} // namespace Quorvale::Bake
