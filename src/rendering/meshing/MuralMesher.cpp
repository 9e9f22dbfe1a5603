/*
 * Cuts from wide pictures the part that falls on one cell and adds it to the mesh as a quad.
 * AddTile first tries the cell as a piece of a tree, which ends the matter; otherwise it lays turf
 * and nuggets and then the ground's pattern. All of these, like walls, lava and water, end in Add,
 * which places, lights and fades the four corners. Where a mural has several takes, the choice is
 * drawn from the world position, so the cells of one crown can agree on it without sharing any
 * state.
 */
#include "rendering/meshing/MuralMesher.h"

#include "catalogue/TileSettings.h"
#include "rendering/MeshData.h"
#include "rendering/UVSet.h"
#include "rendering/meshing/TileEdges.h"

#include <algorithm>

namespace Quorvale {
namespace {

using namespace TileEdges;
using enum BrickStyle;

constexpr float RimWidth = 0.15f; // of a block's ragged edge, which a pattern leaves alone
constexpr float NuggetStray = 0.36f;
constexpr float TreeSink = 0.125f;
constexpr int CrownSize = 3;
constexpr int FirstBough = 5;
constexpr std::uint32_t RippleRarity = 5;

const Mural& Pick(const std::vector<Mural>& takes, Vector2i place)
{
    // The list must not be empty, since its size is the divisor; the callers test that first.
    return takes[UVSet::Scramble(place) % takes.size()];
}

Vector2 MiddleOfCutBlock(BrickStyle style)
{
    // The middle of what the cut leaves: a block without its upper right corner has its mass at
    // the lower left, hence (0.3, 0.3). The default lies low in the cell, as a half brick does.
    switch (style) {
    case SlopeTopRight: return {0.3f, 0.3f};
    case SlopeTopLeft: return {0.7f, 0.3f};
    case SlopeBottomRight: return {0.3f, 0.7f};
    case SlopeBottomLeft: return {0.7f, 0.7f};
    default: return {0.5f, 0.22f};
    }
}

} // namespace

bool MuralMesher::AddTile(const TileData& tile)
{
    const Murals& murals = Murals::Of(tile.tileId);
    const int piece = tile.tileDecorId;
    // Pieces 0 to 8 are the crown's three rows of three. Without a crown, the same numbers are
    // looked up in the table of pieces below.
    if (!murals.crown.empty() && piece < CrownSize * CrownSize) {
        AddCrown(murals.crown, piece);
        return true;
    }
    if (piece < std::ssize(murals.pieces) && !murals.pieces[piece].empty()) {
        AddTrunk(murals.pieces[piece], piece);
        return true;
    }
    // Turf and nuggets do not return, because they lie on top of whichever picture the block
    // itself gets, its own or the pattern.
    if (!murals.turf.empty())
        AddTurf(murals.turf.front(), tile);
    if (!murals.nuggets.empty())
        AddNuggets(murals.nuggets, tile);
    // The pattern is looked up by what GroundOf gives for the tile, not by the tile itself. Cut
    // blocks get none, as the pattern would fill the whole square.
    const std::vector<Mural>& patterns = Murals::Of(Murals::GroundOf(tile.tileId)).pattern;
    return !patterns.empty() && tile.brickStyle == Full && AddBlockPattern(patterns.front(), tile);
}

bool MuralMesher::AddWall(ItemId wall)
{
    const std::vector<Mural>& patterns = Murals::Of(wall).pattern;
    if (patterns.empty())
        return false;
    const Vector2 place = PlaceIn(patterns.front());
    // The negative origin brings the part back onto the cell: with a place of (3, 1), x runs from
    // 3 to 4 in the mural and from 0 to 1 in the cell.
    Add(MuralLayer::WallPattern, patterns.front(), Rect::FromMinMax(place, place + 1.0f), -place);
    return true;
}

void MuralMesher::AddCrust(bool isSurface)
{
    for (const Mural& crust : Murals::Of(ItemId::Lava).pattern) {
        const Vector2 place = PlaceIn(crust);
        // At the surface the two upper corners are clear, so the crust fades out upwards; deeper
        // down all four are opaque.
        Add(MuralLayer::Crust, crust, Rect::FromMinMax(place, place + 1.0f), -place,
            {true, !isSurface, !isSurface, true});
    }
}

// A ripple or a few bubbles on one deep cell in so many, so that a sea is not one flat colour. Few, for a sea can
// fill the screen, and each is a blended quad.
void MuralMesher::AddRipple(bool isSurface)
{
    const std::vector<Mural>& takes = Murals::Of(ItemId::Water).pattern;
    const std::uint32_t draw = UVSet::Scramble(_snapshot.worldPos + _cell);
    if (takes.empty() || draw % RippleRarity != 0)
        return;
    // The division drops the remainder already used by the test above, which is 0 for each cell
    // that gets here. A draw of 35 with three takes gives 7 % 3, so take 1.
    const Mural& ripple = takes[draw / RippleRarity % takes.size()];
    Add(MuralLayer::Ripples, ripple, ripple.area, {}, {true, !isSurface, !isSurface, true});
}

// It fades out towards the open air, where the cell's own picture draws the edge.
bool MuralMesher::AddBlockPattern(const Mural& pattern, const TileData& tile)
{
    // A corner is buried when the three other cells that meet there are whole blocks. Air directly
    // above clears both upper corners, while air only at the upper right clears just that one.
    const auto isBuried = [&](int dx, int dy) { return IsBlock(dx, 0) && IsBlock(0, dy) && IsBlock(dx, dy); };
    const Opacities buried{isBuried(-1, -1), isBuried(-1, 1), isBuried(1, 1), isBuried(1, -1)};
    // With no corner buried the quad would be clear all over.
    if (buried == Opacities{})
        return false;
    const auto rim = [&](std::uint8_t side) { return (tile.tileDecorId & side) != 0 ? RimWidth : 0; };
    const Vector2 place = PlaceIn(pattern);
    // The part shrinks on the exposed sides while the origin stays, so the pattern does not shift:
    // a left rim at place 3 makes the part start at 3.15, which lands 0.15 into the cell.
    const Rect part = Rect::FromMinMax(place + Vector2(rim(LeftBit), rim(BottomBit)),
                                       place + 1.0f - Vector2(rim(RightBit), rim(TopBit)));
    // Wholly buried, it hides all behind it: blending would only read back what it covers.
    Add(buried == Opaque ? MuralLayer::SolidPattern : MuralLayer::BlockPattern, pattern, part, -place, buried);
    // Without a rim it covers the whole cell, and nothing behind it need be drawn.
    if (buried == Opaque && part == Rect::FromMinMax(place, place + 1.0f))
        _mesh.MarkOpaque(_cell.x, _cell.y);
    return buried == Opaque;
}

// On a slope it is sheared, so that it joins the turf above and below. It thins out at a brink and into a bank.
void MuralMesher::AddTurf(const Mural& turf, const TileData& tile)
{
    if (tile.ContainsLiquid() || _snapshot.Tile(_cell.x, _cell.y + 1).ContainsLiquid())
        return;
    // Lays one cell's width of turf, dx cells to the side. Height is where the mural's zero line
    // meets the stretch's left end, and rise is how much higher the right end lies.
    const auto addStretch = [&](int dx, float height, float rise, bool atLeft, bool atRight) {
        const float from = PlaceIn(turf, dx).x;
        Add(MuralLayer::Trimming, turf, {from, turf.area.y, 1, turf.area.height},
            {static_cast<float>(dx) - from, height}, {atLeft, atLeft, atRight, atRight}, rise);
    };
    if (tile.brickStyle == Full && (tile.tileDecorId & TopBit) != 0) {
        addStretch(0, 1, 0, (tile.tileDecorId & LeftBit) == 0, (tile.tileDecorId & RightBit) == 0);
        // Where a bank stands beside the block, one more stretch runs into it. It is opaque at the
        // edge shared with this cell and clear at the far one.
        for (const int side : {-1, 1}) {
            if (IsBlock(side, 0) && IsBlock(side, 1))
                addStretch(side, 1, 0, side > 0, side < 0);
        }
    } else if (tile.brickStyle == SlopeTopRight && IsBlock(0, -1)) {
        // The surface falls from the cell's upper left to its lower right, so the turf starts at 1
        // and ends at 0. The other slope is its mirror image.
        addStretch(0, 1, -1, true, true);
    } else if (tile.brickStyle == SlopeTopLeft && IsBlock(0, -1)) {
        addStretch(0, 0, 1, true, true);
    }
}

// They stray from the middle of the cell, but only towards more ore, so that a vein shows no rows.
void MuralMesher::AddNuggets(const std::vector<Mural>& takes, const TileData& tile)
{
    const Vector2i place = _snapshot.worldPos + _cell;
    const auto stray = [&](Vector2i axis) {
        // Gives a share from -1 to 1: a remainder of 75 makes 0.5, a shift of 0.18. The offset
        // along the axis gives x and y draws of their own.
        const float share = static_cast<float>(UVSet::Scramble(place + axis * 1000) % 101) / 50 - 1;
        const Vector2i step = share < 0 ? axis * -1 : axis;
        const bool goesOn = _snapshot.Tile(_cell.x + step.x, _cell.y + step.y).tileId == tile.tileId;
        return goesOn && IsBlock(step.x, step.y) ? share * NuggetStray : 0;
    };
    // A copy, so that halving the area for a cut block leaves the shared mural as it is.
    Mural nuggets = Pick(takes, place);
    Vector2 middle(0.5f + stray({1, 0}), 0.5f + stray({0, 1}));
    if (tile.brickStyle != Full) {
        nuggets.area = Rect::FromMinMax(nuggets.area.Min() / 2.0f, nuggets.area.Max() / 2.0f);
        middle = MiddleOfCutBlock(tile.brickStyle);
    }
    Add(MuralLayer::Trimming, nuggets, nuggets.area, middle);
}

// The outer leaves also carry all that overhangs them.
void MuralMesher::AddCrown(const std::vector<Mural>& takes, int piece)
{
    const int column = piece % CrownSize;
    const int row = piece / CrownSize;
    // Taking off the piece's column and row leads all nine cells to the crown's lower-left cell,
    // and so to the same take. Piece 5 is column 2 of row 1, so at (12, 21) it draws for (10, 20).
    const Mural& crown = Pick(takes, _snapshot.worldPos + _cell - Vector2i(column, row));
    const float columns[] = {crown.area.x, -0.5f, 0.5f, crown.area.Max().x};
    const float rows[] = {crown.area.y, 1, 2, crown.area.Max().y};
    // The origin undoes the piece's own offset: the middle column, from -0.5 to 0.5, moves by 1.5
    // - 1 and spans 0 to 1 of its cell. Rows work alike, but sit an eighth lower.
    Add(MuralLayer::Foliage, crown,
        Rect::FromMinMax({columns[column], rows[row]}, {columns[column + 1], rows[row + 1]}),
        Vector2(CrownSize / 2.0f, -TreeSink) - Vector2(column, row));
}

void MuralMesher::AddTrunk(const std::vector<Mural>& takes, int piece)
{
    const Mural& mural = Pick(takes, _snapshot.worldPos + _cell);
    Add(piece < FirstBough ? MuralLayer::Trunk : MuralLayer::Foliage, mural, mural.area, {0.5f, -TreeSink});
}

void MuralMesher::Add(MuralLayer layer, const Mural& mural, const Rect& part, Vector2 origin, Opacities opacities,
                      float rise)
{
    const float lightScale = layer == MuralLayer::WallPattern ? MeshData::WallLightScale : 1;
    std::array<Engine::Vertex, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const bool isTop = i == 1 || i == 2;
        const bool isRight = i >= 2;
        const Vector2 point(isRight ? part.Max().x : part.x, isTop ? part.Max().y : part.y);
        // Cells are centred on whole numbers, hence the half taken off. The picture's coordinates
        // come from the point before origin and rise are added, so the picture shears along with
        // the quad.
        corners[i] = {_cell.ToVector2() - 0.5f + (origin + point) + Vector2(0, isRight ? rise : 0), mural.UvAt(point),
                      _lights.GetSoftLight(isTop, isRight, lightScale)};
        corners[i].color.a = opacities[i] ? 255 : 0;
    }
    _mesh.BuildMural(layer, mural.atlas, corners);
}

Vector2 MuralMesher::PlaceIn(const Mural& mural, int dx) const
{
    const Vector2i cell = _snapshot.worldPos + _cell + Vector2i(dx, 0);
    const auto wrap = [](int place, float size) {
        // At least 1, so that a mural narrower than a cell does not divide by zero.
        const int period = std::max(static_cast<int>(size), 1);
        // A neighbour to the left can lie at -1, whose remainder would be negative. Adding the
        // period first gives 7 for a period of 8.
        return static_cast<float>((place + period) % period);
    };
    return {wrap(cell.x, mural.area.width), wrap(cell.y, mural.area.height)};
}

bool MuralMesher::IsBlock(int dx, int dy) const
{
    return _snapshot.Cover(_cell.x + dx, _cell.y + dy) == ChunkletSnapshot::WholeCover;
}

} // namespace Quorvale
