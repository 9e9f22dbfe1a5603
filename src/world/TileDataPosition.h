#pragma once

#include "core/Vector2i.h"

namespace Quorvale {

class IChunk;

// A cell and the chunk that holds it; all zero when the cell is outside the loaded world.
struct TileDataPosition {
    Vector2i worldPos;
    IChunk* chunk = nullptr;
    Vector2i inChunkPos;
};

} // namespace Quorvale
