/*
 * Places objects that cover several cells and finds their origin again from any part.
 * GetBigTileDataLocalPositions fixes the order of the cells: FitAt collects the old cells in it,
 * BuildBlock stores each index as decor id, and TileMainPosition turns that index back into an
 * offset. Changing the order would therefore misplace the origin of objects already built. The
 * subclasses add tests of their own before relying on FitAt or the base CanBuild, except the
 * opened door, which collects its cells itself.
 */
#include "catalogue/tiles/BigTileSettings.h"

#include "catalogue/tiles/PlacementRules.h"
#include "world/IWorld.h"

#include <stdexcept>

namespace Quorvale {

namespace {

// Columns run left only for Left; Undefined is laid out like Right.
int StepAwayFromOrigin(MoveDirection faceDirection)
{
    return faceDirection == MoveDirection::Left ? -1 : 1;
}

bool IsDoorway(IWorld& world, Vector2i bottom, int height, ChunkletLayer layer)
{
    // Adding the height lands one cell above the top: a door of height 3 with its bottom at y 10
    // needs solid cells at y 9 and y 13.
    return IsSolid(world, bottom + Vector2i::Down, layer) && IsSolid(world, bottom + Vector2i(0, height), layer);
}

} // namespace

std::vector<Vector2i> BigTileSettings::GetBigTileDataLocalPositions(MoveDirection faceDirection) const
{
    std::vector<Vector2i> offsets;
    if (faceDirection == MoveDirection::Up || faceDirection == MoveDirection::Down)
        return offsets;
    // A 2 by 2 object facing Left gives (0,0), (-1,0), (0,1), (-1,1).
    for (int row = 0; row < SizeY(); ++row) {
        for (int column = 0; column < SizeX(); ++column)
            offsets.emplace_back(column * StepAwayFromOrigin(faceDirection), row);
    }
    return offsets;
}

std::vector<Vector2i> BigTileSettings::CheckedOffsets(MoveDirection faceDirection) const
{
    auto offsets = GetBigTileDataLocalPositions(faceDirection);
    // Without this, FitAt would have no cell to test and would accept the object anywhere.
    if (offsets.empty())
        throw std::out_of_range("faceDirection");
    return offsets;
}

Vector2i BigTileSettings::TileMainPosition(TileData tileData, Vector2i worldPos) const
{
    // The cell may come from a damaged save.
    const auto offsets = GetBigTileDataLocalPositions(tileData.faceDirection);
    // In a 2 by 2 object facing Left, decor id 3 has offset (-1,1), so a part at (7,5) gives the
    // origin (8,4). An index beyond the object makes the cell its own origin.
    return tileData.tileDecorId < offsets.size() ? worldPos - offsets[tileData.tileDecorId] : worldPos;
}

std::optional<Placement> BigTileSettings::FitAt(Vector2i origin, ItemId itemId, MoveDirection faceDirection,
                                                ChunkletLayer layer, IWorld& world) const
{
    // One candidate stands for the whole object, so it costs one item however many cells it
    // covers.
    Placement placement{.buildCandidates = {{origin, itemId}}};
    for (Vector2i offset : CheckedOffsets(faceDirection)) {
        const TileData cell = world.GetTileData(origin + offset);
        if (cell.GetTileSettings(layer).IsColliderForBuild() || cell.ContainsLava())
            return std::nullopt;
        placement.oldBlocks.push_back(cell);
    }
    return placement;
}

std::optional<Placement> BigTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                                   ChunkletLayer layer, IWorld& world) const
{
    auto placement = FitAt(worldPos, itemId, faceDirection, layer, world);
    if (!placement || !NeedColliderUnder())
        return placement;
    // The row below must be solid under the full width, so the object cannot overhang an edge.
    for (int column = 0; column < SizeX(); ++column) {
        const Vector2i under = worldPos + Vector2i(column * StepAwayFromOrigin(faceDirection), -1);
        if (!IsSolid(world, under, layer))
            return std::nullopt;
        placement->ground.push_back(under);
    }
    return placement;
}

void BigTileSettings::BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection faceDirection,
                                 std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                                 EvolvedBlocks& updated) const
{
    const auto offsets = CheckedOffsets(faceDirection);
    // Refusing a short list as a whole keeps the indexing below in range and avoids writing half
    // an object.
    if (oldBlocks.size() < offsets.size())
        return;
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        // Only the id is taken from newTileData; the index and the facing are set here so that
        // TileMainPosition can find the origin.
        const TileData part{.tileId = newTileData.tileId,
                            .tileDecorId = static_cast<std::uint8_t>(index),
                            .faceDirection = faceDirection};
        SetBlock(worldPos + offsets[index], oldBlocks[index], part, layer, world, updated);
    }
}

std::optional<Placement> HangingTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                                       ChunkletLayer, IWorld& world) const
{
    // Only the cell above the aimed one has to be solid; the rest of the top row may hang free.
    if (!IsSolid(world, worldPos + Vector2i::Up, ChunkletLayer::Main))
        return std::nullopt;
    // For a 3 by 2 object facing Right and aimed at (10,20), 3 / 2 gives 1, so the origin is
    // (9,19) and the top row covers x 9 to 11 at y 20.
    const Vector2i origin = worldPos - Vector2i(SizeX() / 2 * StepAwayFromOrigin(faceDirection), SizeY() - 1);
    return FitAt(origin, itemId, faceDirection, ChunkletLayer::Main, world);
}

std::optional<Placement> CampfireTileSettings::CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                                        ChunkletLayer layer, IWorld& world) const
{
    // The base class refuses lava but not water, hence this test. It covers both sides of the
    // origin whatever the facing.
    for (Vector2i cell : {worldPos, worldPos + Vector2i::Left, worldPos + Vector2i::Right}) {
        if (world.GetTileData(cell).ContainsWater())
            return std::nullopt;
    }
    return BigTileSettings::CanBuild(worldPos, itemId, faceDirection, layer, world);
}

std::optional<Placement> WoodenDoorClosedTileSettings::CanBuild(Vector2i worldPos, ItemId itemId,
                                                                MoveDirection faceDirection, ChunkletLayer layer,
                                                                IWorld& world) const
{
    if (!IsDoorway(world, worldPos, SizeY(), layer))
        return std::nullopt;
    return BigTileSettings::CanBuild(worldPos, itemId, faceDirection, layer, world);
}

std::optional<Placement> WoodenDoorOpenedTileSettings::CanBuild(Vector2i worldPos, ItemId itemId,
                                                                MoveDirection faceDirection, ChunkletLayer layer,
                                                                IWorld& world) const
{
    if (!IsDoorway(world, worldPos, SizeY(), layer))
        return std::nullopt;
    Placement placement{.buildCandidates = {{worldPos, itemId}}};
    for (Vector2i offset : CheckedOffsets(faceDirection)) {
        const TileData cell = world.GetTileData(worldPos + offset);
        // FitAt cannot be used here, because it would refuse a closed door still standing in the
        // hinge column, where offset.x is 0.
        if (offset.x != 0 && cell.GetTileSettings(layer).IsColliderForBuild())
            return std::nullopt;
        // Hinge cells are collected too, since BuildBlock expects one old cell per offset, in the
        // same order.
        placement.oldBlocks.push_back(cell);
    }
    return placement;
}

} // namespace Quorvale
