/*
 * Gives any cell the same unit box around zero, and prints its tile id and depth.
 */
#include "catalogue/cells/TileData.h"

#include "engine/base/Log.h"
#include "engine/math/Bounds.h"

namespace Quorvale {

Bounds TileData::GetBoundBox()
{
    return {.center = {0, 0}, .size = {1, 1}};
}

std::string TileData::ToString() const
{
    return fmt::format("[{}:{}]", tileId, depth);
}

} // namespace Quorvale
