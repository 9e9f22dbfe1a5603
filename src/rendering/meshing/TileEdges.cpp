/*
 * Works out which picture a main-layer tile shows from its own state and its four neighbours,
 * keeping nothing between calls. GetDecorForMainTile takes the first rule that fits: a cut shape,
 * a rope, a platform, the id already stored, and last the exposed edges. For those edges a
 * neighbour covers a side only if its kind hides what is behind it and its shape, as told by the
 * Fills functions, reaches right across.
 */
#include "rendering/meshing/TileEdges.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSettings.h"

namespace Quorvale::TileEdges {
namespace {

using namespace EnumHelper;
using enum BrickStyle;

bool IsScenery(const TileData& cell)
{
    return cell.GetTileSettings().GetSubmesh() == Submesh::NonColliders;
}

bool IsOpenSide(const TileData& side, const TileData& tile)
{
    // Scenery of the tile's own kind does not open the side, nor do liquids, torches and
    // platforms.
    const bool isSeeThrough = IsScenery(side) && !side.ContainsLiquid() && side.tileId != tile.tileId &&
                              !IsTorch(side.tileId) && !IsPlatform(side.tileId);
    return IsAir(side, ChunkletLayer::Main) || isSeeThrough;
}

std::uint8_t ExposedEdges(const TileNeighborhood& cells)
{
    const auto& [tile, bottom, left, top, right] = cells;
    // Air above and to the right of an otherwise covered block gives 2 | 1, so 3.
    std::uint8_t edges = 0;
    if (bottom.tileId == ItemId::Air || !FillsTop(bottom) ||
        (IsScenery(bottom) && bottom.tileId != tile.tileId && !IsDoor(bottom.tileId) && !IsStalactite(bottom.tileId)))
        edges |= BottomBit;
    if (IsOpenSide(left, tile) || !FillsRight(left))
        edges |= LeftBit;
    // Unlike below and at the sides, scenery of the tile's own kind also exposes the top.
    if (IsAir(top, ChunkletLayer::Main) || !FillsBottom(top) ||
        (IsScenery(top) && !top.ContainsLiquid() && !IsDoor(top.tileId)))
        edges |= TopBit;
    if (IsOpenSide(right, tile) || !FillsLeft(right))
        edges |= RightBit;
    return edges;
}

// A join, once made, stays: a cut rope keeps its loose end.
std::uint8_t GetDecorForRope(const TileNeighborhood& cells)
{
    const auto& [rope, bottom, left, top, right] = cells;
    std::uint8_t joins = rope.tileDecorId;
    if (bottom.tileId == rope.tileId)
        joins |= BottomBit;
    if (left.tileId == rope.tileId)
        joins |= LeftBit;
    // Only upwards does a rope join other kinds of tile, and only those that are not transparent.
    if (top.tileId == rope.tileId || (top.tileId != ItemId::Air && !top.GetTileSettings().IsTransparent()))
        joins |= TopBit;
    if (right.tileId == rope.tileId)
        joins |= RightBit;
    return joins;
}

std::uint8_t GetDecorForPlatform(const TileNeighborhood& cells)
{
    enum Piece : std::uint8_t { HeldAtLeft, Middle, HeldAtRight, HeldAtBoth };
    const auto isSolid = [&](const TileData& side) {
        // Another platform does not count as a hold, so the inner pieces of a row come out as
        // Middle.
        return side.tileId != cells.current.tileId && side.GetTileSettings().IsCollider();
    };
    if (isSolid(cells.left))
        return isSolid(cells.right) ? HeldAtBoth : HeldAtLeft;
    return isSolid(cells.right) ? HeldAtRight : Middle;
}

} // namespace

bool FillsTop(const TileData& cell)
{
    return !IsAnyOf(cell.brickStyle, SlopeTopRight, SlopeTopLeft, HalfBrick);
}

bool FillsBottom(const TileData& cell)
{
    // A half brick is missing from this list because it rests on the floor of its cell.
    return !IsAnyOf(cell.brickStyle, SlopeBottomRight, SlopeBottomLeft);
}

bool FillsLeft(const TileData& cell)
{
    return !IsAnyOf(cell.brickStyle, SlopeTopLeft, SlopeBottomLeft, HalfBrick);
}

bool FillsRight(const TileData& cell)
{
    return !IsAnyOf(cell.brickStyle, SlopeTopRight, SlopeBottomRight, HalfBrick);
}

std::uint8_t GetDecorForMainTile(const TileNeighborhood& cells, std::uint8_t page)
{
    const TileData& tile = cells.current;
    const TileSettings& settings = tile.GetTileSettings();

    // A half brick under a tree skips the cut picture and goes on to the rules for whole blocks.
    const bool carriesTree = tile.brickStyle == HalfBrick && IsTreeTile(cells.top.tileId);
    // A half brick gives 16 and the style after it 17; on the second page, 48 and 49.
    if (settings.MultipleTiles() && tile.brickStyle != Full && !carriesTree)
        return page + FirstBrickStyle + static_cast<int>(tile.brickStyle) - static_cast<int>(HalfBrick);
    // Ropes and platforms leave the page out of their result.
    if (IsRope(tile.tileId))
        return GetDecorForRope(cells);
    if (IsPlatform(tile.tileId))
        return GetDecorForPlatform(cells);
    if (!settings.MultipleTiles() || settings.IsBigTileEntity())
        return page + tile.tileDecorId;
    return page + ExposedEdges(cells);
}

} // namespace Quorvale::TileEdges
