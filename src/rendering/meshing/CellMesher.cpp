/*
 * Turns one cell of a chunklet snapshot into faces. Build runs the steps, which share a copy of
 * the cell and its lights and append to the mesh. AddTile comes first because it chooses the decor
 * id that later steps and the answer read; the wall comes last because it fills in shadows that
 * the other faces must not carry. A fringe between two blocks is settled by the upper or the
 * right-hand cell of the pair, so the two do not both draw it.
 */
#include "rendering/meshing/CellMesher.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/TileEdges.h"

#include <algorithm>

namespace Quorvale {
namespace {

using namespace EnumHelper;
using namespace TileEdges;
using enum BrickStyle;

constexpr std::uint8_t LiquidSurfaceDecor = 2;
// The middle of a campfire's lower row, where the flame stands.
constexpr std::uint8_t CampfireFlameDecor = 1;

bool HasEdges(const TileData& cell)
{
    return cell.GetTileSettings().MultipleTiles();
}
// Air is tested by its id; any other tile counts as clear when its kind is transparent, so a wall
// may show behind it.
bool IsClear(const TileData& cell)
{
    return cell.tileId == ItemId::Air || cell.GetTileSettings().IsTransparent();
}

} // namespace

// The neighbours are references into the snapshot, which must outlive the mesher, while _current
// is a copy, so AddTile can change its decor id. x and y must lie from 0 to Size - 1; the
// snapshot's ring then supplies the neighbours, such as (-1, 0) for the cell (0, 0).
CellMesher::CellMesher(const ChunkletSnapshot& snapshot, int x, int y, MeshData& mesh)
    : _snapshot(snapshot),
      _mesh(mesh),
      _x(x),
      _y(y),
      _lights(snapshot.LightsAround(x, y)),
      _murals(snapshot, x, y, _lights, mesh),
      _current(snapshot.Tile(x, y)),
      _bottom(snapshot.Tile(x, y - 1)),
      _left(snapshot.Tile(x - 1, y)),
      _top(snapshot.Tile(x, y + 1)),
      _right(snapshot.Tile(x + 1, y)),
      _settings(_current.GetTileSettings())
{
}

std::uint8_t CellMesher::Build(std::uint8_t page)
{
    // An air cell skips the choice of a decor id, so Build answers the one that the snapshot
    // holds.
    if (_current.tileId != ItemId::Air) {
        AddTile(page);
        ApplyBottomMask();
        ApplyLeftMask();
        AddSpecialBlock();
    }
    if (_settings.MultipleTiles())
        AddOverhangs();
    if (IsClear(_current))
        TakeFromSlopes();
    if (_current.ContainsLiquid()) {
        AddLiquid();
        AddShores();
    }
    // The decor id tested here is the one that AddTile has just chosen, not the snapshot's.
    if (IsClear(_current) || (_settings.MultipleTiles() && _current.tileDecorId != 0))
        AddWall();
    return _current.tileDecorId;
}

void CellMesher::AddTile(std::uint8_t page)
{
    // The choice depends on the cell and its four neighbours. The page counts only for kinds with
    // several atlases; others get 0.
    _current.tileDecorId =
        GetDecorForMainTile({_current, _bottom, _left, _top, _right}, _settings.MultipleAtalses() ? page : 0);
    if (_murals.AddTile(_current))
        return;
    // The ground's id goes into a copy, because AddSpecialBlock still needs the real id in
    // _current to recognise an ore.
    TileData ground = _current;
    ground.tileId = Murals::GroundOf(_current.tileId);
    _mesh.BuildFace(_x, _y, ground, _lights, _settings.GetSubmesh(), ChunkletLayer::Main);
}

// True for two blocks of different groups whose grounds differ too. MaskOf draws a fringe with the
// ground's picture, so blocks on the same ground would only overlap with the same picture.
bool CellMesher::BlendsWith(const TileData& other) const
{
    const auto isBlock = [](const TileSettings& kind) {
        return kind.MultipleTiles() && kind.GetSubmesh() != Submesh::NonColliders;
    };
    return other.tileId != ItemId::Air && !IsSameGroup(_current.tileId, other.tileId) && isBlock(_settings) &&
           isBlock(other.GetTileSettings()) && Murals::GroundOf(_current.tileId) != Murals::GroundOf(other.tileId);
}

// Of two different blocks the opaque one overlaps the transparent one; otherwise they take turns, like a chessboard.
void CellMesher::ApplyBottomMask()
{
    if (!BlendsWith(_bottom) || !FillsBottom(_current) || !FillsTop(_bottom))
        return;
    // Two opaque or two transparent blocks count as alike. The cell (2, 3) is odd and lays its
    // fringe on (2, 2); the cell (2, 2) is even and takes the fringe of (2, 1), unless it holds
    // liquid. When the two differ, the opaque one's fringe wins whatever the parity.
    const bool alike = IsClear(_current) == IsClear(_bottom);
    if (alike ? IsOddCell() : IsClear(_bottom))
        AddMask(_current, Fringe::Top, 0, -1);
    else if (!alike || !_current.ContainsLiquid())
        AddMask(_bottom, Fringe::Bottom);
}

void CellMesher::ApplyLeftMask()
{
    if (!BlendsWith(_left) || !FillsLeft(_current) || !FillsRight(_left))
        return;
    // An opaque cell covers a clear left neighbour, and an opaque one on odd cells. In the
    // remaining cases, two transparent blocks among them, the left block's fringe falls on this
    // cell.
    if (!IsClear(_current) && (IsClear(_left) || IsOddCell()))
        AddMask(_current, Fringe::Right, -1, 0);
    else
        AddMask(_left, Fringe::Left);
}

// The pictures of slopes and half bricks have no ragged edge on their full sides; a fringe supplies it.
void CellMesher::AddOverhangs()
{
    // The fringe lies in the neighbour's cell, hence the offset: Fringe::Top is the upper edge of
    // the cell below.
    if (!FillsTop(_current) && IsClear(_bottom))
        AddMask(_current, Fringe::Top, 0, -1);
    if (IsAnyOf(_current.brickStyle, SlopeTopRight, SlopeBottomRight) && IsClear(_left))
        AddMask(_current, Fringe::Right, -1, 0);
}

// The counterpart of AddOverhangs, seen from the clear cell: slopes below and to the left lay
// their fringes on it. Between them the two methods cover the four directions.
void CellMesher::TakeFromSlopes()
{
    if (!FillsBottom(_bottom) && HasEdges(_bottom))
        AddMask(_bottom, Fringe::Bottom);
    if (IsAnyOf(_left.brickStyle, SlopeTopLeft, SlopeBottomLeft) && HasEdges(_left))
        AddMask(_left, Fringe::Left);
}

void CellMesher::AddLiquid()
{
    // Under the same liquid the face fills the whole cell, whatever its own level, so that a
    // column shows no gaps.
    const float height = _top.EqualsLiquid(_current.liquidType) ? 1 : _current.Height();
    TileData liquid = TileSet::GetEmptyLiquidSource(_current.liquidType);
    // The surface picture is left out under more liquid, and also where a full cell touches a
    // solid block above.
    if (!_top.ContainsLiquid() && (!_top.GetTileSettings().IsCollider() || _current.Height() < 1))
        liquid.UpdateDecorId(LiquidSurfaceDecor, ChunkletLayer::Liquid);
    // A spilled face keeps this cell's lights and height, though it lies in a neighbouring cell.
    const auto addFace = [&](int dx) { _mesh.BuildFaceLiquid(_x + dx, _y, liquid, _lights, height); };
    addFace(0);
    if (_current.liquidType == LiquidType::Lava && height >= 1)
        _murals.AddCrust(!_top.ContainsLiquid());
    if (_current.liquidType == LiquidType::Water && height >= 1)
        _murals.AddRipple(!_top.ContainsLiquid());

    // It spills into the gaps that slopes and half bricks leave.
    if (_current.brickStyle == HalfBrick && !_left.ContainsLiquid())
        addFace(-1);
    if (_current.brickStyle == HalfBrick && !_right.ContainsLiquid())
        addFace(1);
    if (!_left.ContainsLiquid() && !FillsRight(_left))
        addFace(-1);
    if (!_right.ContainsLiquid() && !FillsLeft(_right))
        addFace(1);
    // For the cell (0, 0) this reads (-1, -1), which the corner of the snapshot's ring supplies.
    // Liquid in any of the three cells below stops the spill downwards.
    const auto isWetBelow = [&](int dx) { return _snapshot.Tile(_x + dx, _y - 1).ContainsLiquid(); };
    if (!FillsTop(_bottom) && !isWetBelow(-1) && !isWetBelow(0) && !isWetBelow(1))
        _mesh.BuildFaceLiquid(_x, _y - 1, liquid, _lights, 1);
}

void CellMesher::AddShores()
{
    // Only a dry, full block with edges makes a shore; its fringe is drawn over the liquid in this
    // cell.
    const auto isShore = [](const TileData& cell) {
        return !cell.ContainsLiquid() && cell.brickStyle == Full && HasEdges(cell);
    };
    const auto addShore = [&](const TileData& block, Fringe fringe) {
        _mesh.BuildShore(_x, _y, MaskOf(block, fringe), _lights);
    };
    if (!_settings.IsCollider() && isShore(_left))
        addShore(_left, Fringe::Left);
    if (!_settings.IsCollider() && isShore(_right))
        addShore(_right, Fringe::Right);
    if (_current.brickStyle == Full && isShore(_bottom))
        addShore(_bottom, Fringe::Bottom);
}

void CellMesher::AddWall()
{
    if (_current.wallId != ItemId::Air) {
        CastWallShadows();
        // A wall that the murals do not take is drawn plainly and gets no fringes. One that they
        // take goes on to ApplyWallMask, as does a cell without a wall.
        if (!_murals.AddWall(_current.wallId)) {
            _mesh.BuildFace(_x, _y, _current, _lights, Submesh::Wall, ChunkletLayer::Wall);
            return;
        }
    }
    ApplyWallMask();
}

// The shadow is at its deepest along a straight face, where two blocks touch the corner.
void CellMesher::CastWallShadows()
{
    constexpr int Deepest = 2 * ChunkletSnapshot::WholeCover;
    for (const int top : {0, 1}) {
        for (const int right : {0, 1}) {
            const int x = _x + right;
            const int y = _y + top;
            // The four cells that meet at the corner count 0 to 2 each. One full block gives 255 *
            // 2 / 4 = 127, one slope 63, and two full blocks 255; three would give 6, which is cut
            // to 4.
            const int cover = _snapshot.Cover(x, y) + _snapshot.Cover(x - 1, y) + _snapshot.Cover(x, y - 1) +
                              _snapshot.Cover(x - 1, y - 1);
            _lights.shadows[top][right] = static_cast<std::uint8_t>(255 * std::min(cover, Deepest) / Deepest);
        }
    }
}

// A cell without a wall gets one fringe for each kind of wall beside it. Of two natural walls, the later kind
// overlaps the earlier.
void CellMesher::ApplyWallMask()
{
    // A platform caps the wall behind it.
    const ItemId below = IsPlatform(_bottom.tileId) ? ItemId::Air : _bottom.wallId;
    const std::array<std::pair<ItemId, std::uint8_t>, 4> sides{
        {{below, BottomBit}, {_left.wallId, LeftBit}, {_top.wallId, TopBit}, {_right.wallId, RightBit}}};
    std::uint8_t sidesDone = 0;
    for (const auto& [wall, side] : sides) {
        // Kinds are ranked by id, and a wall equal to the cell's own needs no fringe. The second
        // test skips a side that an earlier fringe already covers.
        if (wall <= _current.wallId || (sidesDone & side) != 0)
            continue;
        TileData fringe{.wallId = wall};
        // The sides with the same wall are joined in one decor id. With one kind below and to the
        // left and a later kind above, the first face carries BottomBit | LeftBit and the second
        // TopBit.
        for (const auto& [otherWall, otherSide] : sides)
            fringe.wallDecorId |= otherWall == wall ? otherSide : 0;
        sidesDone |= fringe.wallDecorId;
        _mesh.BuildFace(_x, _y, fringe, _lights, Submesh::Wall, ChunkletLayer::Wall);
    }
}

// Listed on every pass: the chunklet may be hidden while this mesh is on its way, which makes this its first showing.
void CellMesher::AddSpecialBlock()
{
    const ItemId id = _current.tileId;
    const Vector2i cell = _snapshot.worldPos + Vector2i(_x, _y);
    if (IsOre(id))
        _mesh.AddSpecialBlock(cell, SpecialBlockType::Ore);
    else if (IsTorch(id))
        _mesh.AddSpecialBlock(cell, SpecialBlockType::Torch);
    else if (IsShiningFlower(id))
        _mesh.AddSpecialBlock(cell, SpecialBlockType::Flowers);
    else if (IsCampfire(id) && _current.tileDecorId == CampfireFlameDecor)
        _mesh.AddSpecialBlock(cell, SpecialBlockType::Campfire);
}

// The fringe's value serves directly as the decor id, so the enum must match the places of the
// fringes in the atlas.
TileData CellMesher::MaskOf(const TileData& block, Fringe fringe)
{
    return {.tileId = Murals::GroundOf(block.tileId), .tileDecorId = static_cast<std::uint8_t>(fringe)};
}

void CellMesher::AddMask(const TileData& block, Fringe fringe, int dx, int dy)
{
    _mesh.BuildFace(_x + dx, _y + dy, MaskOf(block, fringe), _lights, Submesh::Mask, ChunkletLayer::Main);
}

} // namespace Quorvale
