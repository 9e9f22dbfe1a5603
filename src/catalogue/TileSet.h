#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/ids/ItemId.h"

namespace Quorvale {

// The cells that freshly placed things start as.
namespace TileSet {

inline constexpr int TileCount = static_cast<int>(ItemId::Void);

inline constexpr TileData Air{};
// What a cell outside the loaded world reads as: both its tile and its wall are ItemId::Void.
inline constexpr TileData Void{.tileId = ItemId::Void, .wallId = ItemId::Void};

// A wall id goes to the wall layer and any other to the main one. Air for a number without a name; Void out of range.
TileData GetTile(ItemId itemId);
// The id alone says whether the door is open.
TileData GetDoorTile(ItemId itemId, MoveDirection openDirection);
// A cell full of the liquid and nothing else.
TileData GetEmptyLiquidSource(LiquidType liquidType);

} // namespace TileSet

} // namespace Quorvale
