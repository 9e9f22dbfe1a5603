#pragma once

#include "bake/art/ArtFolders.h"

namespace Quorvale::Bake {

// Makes the five chunk textures, their cell tables and the TileIcons atlas from tiles/layout.xml.
void BakeTileAtlases(const ArtFolders& folders);

} // namespace Quorvale::Bake
