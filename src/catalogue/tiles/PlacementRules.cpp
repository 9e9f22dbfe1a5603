/*
 * Decides where a single-cell tile may go and which cells it would fill. A CanBuild here reads the
 * aimed-at cell and, where the kind depends on them, the cells around it, then answers nullopt for
 * a refusal or a Placement with the old blocks and the build candidates. Refusals come first, so
 * OneCell is reached with accepted cells. TorchTileSettings::BuildBlock takes part in the building
 * itself, and it looks at the sides again because a Placement carries no record of what held the
 * torch.
 */
#include "catalogue/tiles/PlacementRules.h"

#include "catalogue/EnumHelper.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

// From this depth on a cell takes no more of its own liquid: at 115 water can still be poured onto
// water, at 116 it is refused.
constexpr int NearlyFullDepth = 116;
constexpr int HalfDepth = TileData::FullDepth / 2;

Placement OneCell(Vector2i worldPos, ItemId itemId, TileData oldBlock)
{
    return {.oldBlocks = {oldBlock}, .buildCandidates = {{worldPos, itemId}}};
}

bool IsOccupied(TileData cell, ChunkletLayer layer)
{
    return cell.GetTileSettings(layer).IsColliderForBuild();
}

} // namespace

// Asks IsCollider, while IsOccupied asks IsColliderForBuild, so the two may answer differently for
// the same tile.
bool IsSolid(IWorld& world, Vector2i cell, ChunkletLayer layer)
{
    return world.GetTileData(cell).GetTileSettings(layer).IsCollider();
}

std::optional<Placement> WallTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                    ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    // The neighbour check stands last, so an occupied cell is refused without looking around it.
    if (IsOccupied(cell, layer) || !IBuildManager::CheckNeighbors(worldPos, NeighborType::Nearest, world))
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

std::optional<Placement> TorchTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                     ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    if (cell.ContainsLiquid() || IsOccupied(cell, layer))
        return std::nullopt;
    // One hold out of four is enough, and a block above is not among them. IsSolid is called
    // without a layer, so the sides and the ground are looked up in Main whatever layer was passed
    // in.
    const bool held = IsSolid(world, worldPos + Vector2i::Left) || IsSolid(world, worldPos + Vector2i::Right) ||
                      IsSolid(world, worldPos + Vector2i::Down) || cell.wallId != ItemId::Air;
    if (!held)
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

void TorchTileSettings::BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection faceDirection,
                                   std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                                   EvolvedBlocks& updated) const
{
    // Left wins when both sides are solid, and a solid side wins over the ground. With neither
    // side solid the incoming id is kept. The id has to be set before the base call, which is
    // handed this changed copy.
    if (IsSolid(world, worldPos + Vector2i::Left))
        newTileData.tileDecorId = 1;
    else if (IsSolid(world, worldPos + Vector2i::Right))
        newTileData.tileDecorId = 2;
    TileSettings::BuildBlock(worldPos, newTileData, faceDirection, oldBlocks, layer, world, updated);
}

std::optional<Placement> HerbTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection, ChunkletLayer,
                                                    IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    const ItemId soil = world.GetTileData(worldPos + Vector2i::Down).tileId;
    const bool fertile = soil == ItemId::Dirt || soil == ItemId::Mud || EnumHelper::IsGrassTile(soil);
    // A tile of whatever kind refuses the herb, even one that IsOccupied would let pass, so two
    // herbs cannot share a cell.
    if (cell.tileId != ItemId::Air || cell.ContainsLava() || !fertile)
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

std::optional<Placement> PlacedBottleTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                            ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    // Support is decided by this list and not by IsSolid, so a bottle above plain stone is
    // refused.
    const bool onShelf =
        EnumHelper::IsAnyOf(world.GetTileData(worldPos + Vector2i::Down).tileId, ItemId::WoodenPlatform,
                            ItemId::WoodenTable, ItemId::Workbench, ItemId::Bookcase);
    if (IsOccupied(cell, layer) || cell.ContainsLava() || !onShelf)
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

std::optional<Placement> PlatformTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                                        ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    if (IsOccupied(cell, layer) || cell.ContainsLava())
        return std::nullopt;
    const bool besidePlatform = std::ranges::any_of(Vector2i::Directions, [&](Vector2i side) {
        return EnumHelper::IsPlatform(world.GetTileData(worldPos + side).tileId);
    });
    // Either one is enough by itself; otherwise the general rule in TileSettings decides.
    if (besidePlatform || cell.wallId != ItemId::Air)
        return OneCell(worldPos, itemId, cell);
    return TileSettings::CanBuild(worldPos, itemId, faceDirection, layer, world);
}

std::optional<Placement> RopeTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                    ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    if (cell.ContainsLava())
        return std::nullopt;
    // A free cell leaves the candidates to SupportedCells. An occupied one goes on to the search
    // below, provided it holds this same item.
    if (!IsOccupied(cell, layer)) {
        static constexpr ItemId Suitable[] = {ItemId::Rope};
        return Placement{.oldBlocks = {cell}, .buildCandidates = SupportedCells(worldPos, itemId, world, Suitable)};
    }
    if (cell.tileId != itemId)
        return std::nullopt;

    // Below the world everything reads as Void, which ends the search.
    Vector2i end = worldPos;
    // The aimed-at cell already matches, so at least one step is taken. Aiming at the second of
    // four rope cells takes three steps and stops on the cell under the fourth.
    while (world.GetTileData(end).tileId == itemId)
        end = end + Vector2i::Down;
    const TileData below = world.GetTileData(end);
    // A blocked end still gives a Placement, but one without candidates, which is not the same
    // answer as nullopt.
    return IsOccupied(below, ChunkletLayer::Main) ? Placement{.oldBlocks = {cell}} : OneCell(end, itemId, below);
}

std::optional<Placement> WaterTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                     ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    if (cell.GetTileSettings(layer).IsCollider() || cell.ContainsLava() ||
        (cell.ContainsWater() && cell.depth >= NearlyFullDepth))
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

std::optional<Placement> LavaTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection,
                                                    ChunkletLayer layer, IWorld& world) const
{
    const TileData cell = world.GetTileData(worldPos);
    // Water counts against lava from HalfDepth on, lava only from NearlyFullDepth, so lava can top
    // up a cell of lava that is more than half full.
    if (cell.GetTileSettings(layer).IsCollider() || (cell.ContainsWater() && cell.depth >= HalfDepth) ||
        (cell.ContainsLava() && cell.depth >= NearlyFullDepth))
        return std::nullopt;
    return OneCell(worldPos, itemId, cell);
}

} // namespace Quorvale
