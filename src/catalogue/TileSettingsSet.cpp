/*
 * Builds the table of kinds once, at the first lookup, even when threads race.
 */
#include "catalogue/TileSettingsSet.h"

#include "catalogue/tiles/TileKinds.h"

namespace Quorvale {

const TileSettings& TileSettingsSet::GetTileSettings(ItemId tileId)
{
    static const TileKinds kinds;
    return kinds.Of(tileId);
}

} // namespace Quorvale
