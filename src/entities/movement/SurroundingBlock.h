#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"
#include "engine/math/Bounds.h"

namespace Quorvale {

// One world cell as an entity sees it.
struct SurroundingBlock {
    SurroundingBlock() = default;
    SurroundingBlock(Vector2i cell, const TileData& tile, bool stopsEntity);

    TileData tileData{};
    Vector2i position{};
    Bounds boundBox{}; // the part of the cell that is filled
    bool isMovementCollider = false;
};

} // namespace Quorvale
