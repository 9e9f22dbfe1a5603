#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Makes the atlases of icons, drops, held items, doll armour and buffs from art/items and the baked TileIcons.
// Refuses an item that lacks a picture it needs, and a drawing that is no item's.
void BakeItemPictures(const Context& context);

} // namespace Quorvale::Bake
