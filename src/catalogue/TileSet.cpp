/*
 * Makes cells ready to be placed: by id from a table built on the first call, or put together
 * afresh for a door or a full cell of liquid.
 */
#include "catalogue/TileSet.h"

#include "catalogue/EnumHelper.h"

#include <vector>

namespace Quorvale {

TileData TileSet::GetTile(ItemId itemId)
{
    static const std::vector<TileData> prototypes = [] {
        // The id is the index, hence one entry more than TileCount; an index without an enumerator
        // keeps a default cell.
        std::vector<TileData> cells(TileCount + 1);
        for (ItemId id : EnumValues<ItemId>())
            cells[static_cast<std::size_t>(id)] =
                EnumHelper::IsWall(id) ? TileData{.wallId = id} : TileData{.tileId = id};
        return cells;
    }();
    const auto index = static_cast<std::uint16_t>(itemId);
    return index < prototypes.size() ? prototypes[index] : Void;
}

TileData TileSet::GetDoorTile(ItemId itemId, MoveDirection openDirection)
{
    return {.tileId = itemId, .faceDirection = openDirection};
}

TileData TileSet::GetEmptyLiquidSource(LiquidType liquidType)
{
    return {.liquidType = liquidType, .depth = TileData::FullDepth};
}

} // namespace Quorvale
