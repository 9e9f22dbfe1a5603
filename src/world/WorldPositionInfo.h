/*
 * Plain data that carries a position in three forms, which the struct itself does not keep in
 * step.
 */
#pragma once

#include "core/Vector1i.h"
#include "core/Vector2i.h"

namespace Quorvale {

struct WorldPositionInfo {
    Vector2i worldPos;
    Vector1i chunkPos;
    Vector2i inChunkPos;
};

} // namespace Quorvale
