/*
 * Pairs a cell's tile with the box it fills in world coordinates and with whether it stops the
 * entity.
 */
#include "entities/movement/SurroundingBlock.h"

#include "catalogue/EnumHelper.h"

namespace Quorvale {

namespace {

Bounds GetTileBounds(Vector2i cell, const TileData& tile)
{
    const float height = tile.Height();
    const Vector2 center(cell.x, cell.y + height / 2 - 0.5f);
    // A platform of height 1 in row 10 fills 10 to 10.5, the upper half of its cell.
    if (EnumHelper::IsPlatform(tile.tileId))
        return {center + Vector2(0, 0.25f), Vector2(1, height / 2)};
    return {center, Vector2(1, height)};
}

} // namespace

SurroundingBlock::SurroundingBlock(Vector2i cell, const TileData& tile, bool stopsEntity)
    : tileData(tile), position(cell), boundBox(GetTileBounds(cell, tile)), isMovementCollider(stopsEntity)
{
}

} // namespace Quorvale
