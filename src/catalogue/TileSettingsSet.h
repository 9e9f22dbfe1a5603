#pragma once

#include "catalogue/ids/ItemId.h"

namespace Quorvale {

class TileSettings;

namespace TileSettingsSet {

// Any number is answered: one without a kind of its own gets a default kind that stops nothing.
// Safe on any thread, and does not need the item catalogue.
const TileSettings& GetTileSettings(ItemId tileId);

} // namespace TileSettingsSet

} // namespace Quorvale
