#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"

namespace Quorvale {

class IMainInstance;
class IPlayer;

// The lower-left cell of a free place on the surface, searched outwards from the player. Where the loaded world has
// none, one is cleared a few cells to the side.
Vector2i FindEmptySpace(IMainInstance& mainInstance, const IPlayer& player, Vector2i size, ChunkletLayer layer,
                        bool needCollidersUnder);

// The cell above the highest solid block of a column; row 0 where that is not loaded.
Vector2i AboveSurface(IMainInstance& mainInstance, int column);

} // namespace Quorvale
