/*
 * Answers for a plain block from its traits: whether the tool in hand digs it, what it drops,
 * whether it may be placed and how the cell is written. Placing takes two steps: CanBuild decides
 * and returns the old cell with the candidates, then BuildBlock passes that old cell to SetBlock,
 * which writes to the chunk and records the change. The virtual methods at the end give the
 * answers of a kind with one cell and no reaction to a tap.
 */
#include "catalogue/TileSettings.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "catalogue/Loot.h"
#include "world/EvolvedBlocks.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

// Both the tool type and the id must match, so a new pickaxe does not count until it joins this
// list.
bool IsPickaxe(const Item& item)
{
    using enum ItemId;
    return item.Properties().tool.toolType == ToolType::Pickaxe &&
           EnumHelper::IsAnyOf(item.GetItemId(), WoodenPickaxe, CopperPickaxe, IronPickaxe, SilverPickaxe, GoldPickaxe,
                               PlatinumPickaxe, TestPickaxe);
}

bool IsHammer(const Item& item)
{
    using enum ItemId;
    return item.Properties().tool.toolType == ToolType::Hammer &&
           EnumHelper::IsAnyOf(item.GetItemId(), WoodenHammer, CopperHammer, IronHammer, SilverHammer, GoldHammer,
                               PlatinumHammer);
}

} // namespace

bool TileSettings::CanDig(const Item* itemInHand) const
{
    switch (_traits.harvest) {
    case Harvest::Pickaxes: return itemInHand && IsPickaxe(*itemInHand);
    case Harvest::Hammers: return itemInHand && IsHammer(*itemInHand);
    case Harvest::AnyHand: return true;
    case Harvest::Nothing: break;
    }
    return false;
}

std::vector<ItemPtr> TileSettings::GetDrop(ItemId itemId, WorldLayer) const
{
    // Kind::Nothing enters neither branch and leaves the list empty.
    std::vector<ItemPtr> items;
    const TileDrop& drop = _traits.drop;
    if (drop.kind == TileDrop::Kind::Other) {
        Helper::GetLoot({{{drop.itemId, LootType::Common, drop.minCount, drop.maxCount}}}, items);
    } else if (drop.kind == TileDrop::Kind::Itself) {
        // A null clone is skipped, so this branch never adds an empty pointer.
        if (auto item = ItemSet::GetItemClone(itemId))
            items.push_back(std::move(item));
    }
    return items;
}

std::optional<Placement> TileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection, ChunkletLayer layer,
                                                IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    // The first test is about the kind being placed, the second about what the cell already holds.
    // Water does not refuse the place; lava does.
    if (!IsColliderForBuild() || cell.GetTileSettings(layer).IsColliderForBuild() || cell.ContainsLava())
        return std::nullopt;

    Placement placement{.oldBlocks = {cell}};
    if (NeedColliderUnder()) {
        const Vector2i under = worldPos + Vector2i::Down;
        // IsCollider is stricter than IsColliderForBuild: an Occupying cell blocks building but
        // cannot serve as ground.
        if (!world.GetTileData(under).GetTileSettings(layer).IsCollider())
            return std::nullopt;
        placement.ground.push_back(under);
    }
    // A cell that nothing holds still yields a placement, with no candidates, so a caller must
    // look at the list as well as the optional.
    placement.buildCandidates = SupportedCells(worldPos, itemId, world);
    return placement;
}

std::vector<BuildCandidate> TileSettings::SupportedCells(Vector2i worldPos, ItemId itemId, IWorld& world,
                                                         std::span<const ItemId> alsoHeldBy)
{
    std::vector<BuildCandidate> cells;
    // A wall behind the cell is support enough, so neighbours are consulted only where the wall is
    // Air.
    if (world.GetTileData(worldPos).wallId == ItemId::Air) {
        const auto bridge = IBuildManager::CheckSuitableNeighbors(worldPos, NeighborType::All, world, alsoHeldBy);
        if (!bridge)
            return cells;
        // Vector2i::Zero means that no bridging cell is added; the cell itself then becomes the
        // only candidate.
        if (*bridge != Vector2i::Zero)
            cells.push_back({*bridge, itemId});
    }
    cells.push_back({worldPos, itemId});
    return cells;
}

void TileSettings::BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection,
                              std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                              EvolvedBlocks& updated) const
{
    if (!oldBlocks.empty())
        SetBlock(worldPos, oldBlocks.front(), newTileData, layer, world, updated);
}

void TileSettings::SetBlock(Vector2i worldPos, TileData oldBlock, TileData newBlock, ChunkletLayer layer, IWorld& world,
                            EvolvedBlocks& updated)
{
    const TileDataPosition place = world.GetTileDataPosition(worldPos);
    // The chunk is null where the world is not loaded; nothing is written or recorded then.
    if (!place.chunk)
        return;
    place.chunk->SetTile(place.inChunkPos, newBlock, layer, true);
    updated.AddUpdatedBlock(*place.chunk, worldPos, oldBlock, newBlock, layer);
}

std::vector<Vector2i> TileSettings::GetBigTileDataLocalPositions(MoveDirection) const
{
    return {};
}

Vector2i TileSettings::TileMainPosition(TileData, Vector2i worldPos) const
{
    return worldPos;
}

bool TileSettings::Use(IPlayer&, Vector2i, TileData, IMainInstance&) const
{
    return false;
}

} // namespace Quorvale
