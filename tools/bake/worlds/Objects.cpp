/*
 * Places furniture, plants and doors in the land, writing tiles together with the records that
 * chests, campfires and doors need. The placing methods check room and support before they write,
 * so a refusal leaves the land as it was and is answered with false. What they set is kept, and so
 * is the ground or ceiling that carries it, so that later passes do not dig it away. Hedges are
 * the exception: they are only walls and claim nothing.
 */
#include "bake/worlds/Objects.h"

#include "bake/worlds/Noise.h"
#include "catalogue/EnumHelper.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"

namespace Quorvale::Bake {
namespace {

constexpr int CrownSize = 3;

enum TrunkPiece { Base, Plain, BranchRight, BranchLeft, BranchBoth, BoughRight, BoughLeft, TwigRight, TwigLeft };

// These values go into a cell's decor. The gap from 4 to 9 belongs to the pieces of the two arms
// below.
enum CactusPiece { Stem = 0, ForkRight = 1, ForkLeft = 2, StemTop = 3, ForkBoth = 10 };

// The side an arm grows on, and the decor values of its pieces from the bottom up.
struct CactusArm {
    int side;
    int elbow;
    int upright;
    int tip;
};

constexpr CactusArm RightArm{1, 4, 5, 6};
constexpr CactusArm LeftArm{-1, 7, 8, 9};

struct TreeKind {
    ItemId trunk;
    ItemId leaves;
    // The chance of a branch, rolled for each side of each row.
    float branchiness;
};

// Indexed by the value of Tree, so the order must match that enum.
constexpr TreeKind TreeKinds[] = {
    {ItemId::WoodTreeBlock, ItemId::Leaves, 0.3f},
    {ItemId::RichMahoganyTreeBlock, ItemId::RichMahoganyLeaves, 0.25f},
    {ItemId::BorealWoodTreeBlock, ItemId::BorealLeaves, 0},
    {ItemId::PalmWoodTreeBlock, ItemId::PalmLeaves, 0},
};

Area Footprint(int x, int y, ItemId id)
{
    const TileSettings& kind = TileSettingsSet::GetTileSettings(id);
    // The given cell is the lower left one and the edges are included: a 3 by 2 object at 10, 5
    // covers columns 10 to 12 and rows 5 to 6.
    return {x, y, x + kind.SizeX() - 1, y + kind.SizeY() - 1};
}

bool HasRoom(const Land& land, Area area, bool underWater = false)
{
    for (int y = area.bottom; y <= area.top; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const Cell& cell = land.At(x, y);
            // Kept cells are allowed on purpose of use: the pyramid's rooms are kept before they
            // are furnished. Bare cells are not. Outside the world is bedrock, so nothing is
            // placed over the edge. The liquid must match in every cell, so nothing stands half in
            // water.
            if (!cell.IsEmpty() || cell.bare || cell.liquid != (underWater ? LiquidType::Water : LiquidType::None))
                return false;
        }
    }
    return true;
}

bool CanHold(const Land& land, Columns columns, int y)
{
    for (int x = columns.first; x <= columns.last; ++x) {
        const Cell& cell = land.At(x, y);
        // Placed objects and platforms do not set solid, so nothing can stand on them, nor on a
        // block that is not full.
        if (!cell.solid || cell.shape != BrickStyle::Full)
            return false;
    }
    return true;
}

void Set(Land& land, int x, int y, ItemId id, int decor)
{
    Cell& cell = land.At(x, y);
    cell.tile = id;
    cell.decor = static_cast<std::uint8_t>(decor);
    cell.kept = true;
}

void SetObject(Land& land, Area area, ItemId id)
{
    const bool isBig = area.left != area.right || area.bottom != area.top;
    int index = 0;
    land.ForEach(area, [&](Cell& cell, int x, int y) {
        // Pieces are numbered from the lower left, row by row: a 3 by 2 object has 0, 1, 2 below
        // and 3, 4, 5 above.
        Set(land, x, y, id, index++);
        if (isBig)
            cell.facing = MoveDirection::Right;
    });
}

bool CrossesChunks(Area area)
{
    return area.left / ChunkRecord::Width != area.right / ChunkRecord::Width;
}

bool IsSeaLife(ItemId id)
{
    // Holds only while the sea items stay next to each other in ItemId.
    return id >= ItemId::Coral && id <= ItemId::Seashell;
}

void GrowBranches(Land& land, Dice& dice, int x, Columns rows, const TreeKind& kind)
{
    const auto grow = [&](int y, int side) {
        // The free rows above and below keep two branches on one side at least two rows apart.
        if (!dice.Chance(kind.branchiness) || !HasRoom(land, {x + side, y - 1, x + side, y + 1}))
            return false;
        Set(land, x + side, y, kind.trunk, side > 0 ? TwigRight : TwigLeft);
        return true;
    };
    for (int y = rows.first; y <= rows.last; ++y) {
        // Both sides are tried before the trunk piece is chosen, since that piece depends on which
        // of them grew.
        const bool right = grow(y, 1);
        const bool left = grow(y, -1);
        if (right || left)
            Set(land, x, y, kind.trunk, right && left ? BranchBoth : right ? BranchRight : BranchLeft);
    }
}

void GrowArm(Land& land, int x, int y, int length, const CactusArm& arm)
{
    // The length must be at least 2, or the arm would be an elbow without a tip.
    for (int i = 0; i < length; ++i)
        Set(land, x + arm.side, y + i, ItemId::Cactus, i == 0 ? arm.elbow : i == length - 1 ? arm.tip : arm.upright);
}

} // namespace

bool Stand(Land& land, int x, int y, ItemId id)
{
    const Area area = Footprint(x, y, id);
    const bool hasRecord = EnumHelper::IsChest(id) || id == ItemId::Campfire;
    // Sea life may stand dry or under water. Its lower left cell decides which, and HasRoom then
    // holds the rest to it.
    const bool underWater = IsSeaLife(id) && !land.At(x, y).IsDry();
    if (!HasRoom(land, area, underWater) || !CanHold(land, area.Span(), y - 1) || (hasRecord && CrossesChunks(area)))
        return false;

    SetObject(land, area, id);
    land.Keep({area.left, y - 1, area.right, y - 1});
    if (EnumHelper::IsChest(id))
        land.chests.push_back({.itemId = id, .worldPos = {x, y}, .items = {}});
    else if (id == ItemId::Campfire)
        land.campfires.push_back({.worldPos = {x + 1, y}, .isBurning = true});
    return true;
}

bool Hang(Land& land, int x, int topY, ItemId id)
{
    // topY is the object's highest row: 3 rows hung at 20 cover 18 to 20, and row 21 must carry
    // them.
    const Area area = Footprint(x, topY - TileSettingsSet::GetTileSettings(id).SizeY() + 1, id);
    if (!HasRoom(land, area) || !CanHold(land, area.Span(), topY + 1))
        return false;
    SetObject(land, area, id);
    land.Keep({area.left, topY + 1, area.right, topY + 1});
    return true;
}

bool Put(Land& land, int x, int y, ItemId id, int decor)
{
    // Needs no support, only a free cell.
    if (!HasRoom(land, {x, y, x, y}))
        return false;
    Set(land, x, y, id, decor);
    return true;
}

void PutRow(Land& land, Columns columns, int y, ItemId id)
{
    for (int x = columns.first; x <= columns.last; ++x)
        Put(land, x, y, id);
}

bool StandSomewhere(Land& land, Dice& dice, Columns floor, int y, ItemId id)
{
    // A floor of 10 columns has 8 places for an object 3 wide. Starting at place 6, the search
    // goes 6, 7, 0, 1 and so on, trying each once. A floor that is too narrow must leave here,
    // before the division by places.
    const int places = floor.Width() - TileSettingsSet::GetTileSettings(id).SizeX() + 1;
    if (places <= 0)
        return false;
    const int start = dice.Between(0, places - 1);
    for (int i = 0; i < places; ++i) {
        if (Stand(land, floor.first + (start + i) % places, y, id))
            return true;
    }
    return false;
}

bool HangDoor(Land& land, int x, int y)
{
    const Area gap{x, y, x, y + 2};
    const Area swing{x - 1, y, x + 1, y + 2};
    // Stand comes last because it already writes. The columns on both sides must share the door's
    // chunk, and the block above the gap must be solid.
    if (CrossesChunks(swing) || !land.IsSolid(x, gap.top + 1) || !Stand(land, x, y, ItemId::WoodenDoorClosed))
        return false;
    // Two columns on either side stay free of later digging, building and planting, which leaves
    // the door room to swing.
    land.Keep(swing.Grown(1));
    land.LeaveBare(swing.Grown(1));
    land.doors.push_back({.worldPos = {x, y}});
    return true;
}

bool PlantTree(Land& land, int x, int y, Tree tree, int height, Dice* branching)
{
    const TreeKind& kind = TreeKinds[static_cast<int>(tree)];
    const Area trunk{x, y, x, y + height - 1};
    // The height counts the trunk alone; the crown adds three rows on top.
    const Area crown{x - 1, trunk.top + 1, x + 1, trunk.top + CrownSize};
    if (!CanHold(land, {x, x}, y - 1) || !HasRoom(land, trunk) || !HasRoom(land, crown))
        return false;

    land.At(x, y - 1).kept = true;
    for (int row = y; row <= trunk.top; ++row)
        Set(land, x, row, kind.trunk, row == y ? Base : Plain);
    int index = 0;
    land.ForEach(crown, [&](Cell&, int column, int row) { Set(land, column, row, kind.leaves, index++); });
    // Branches stay two rows away from both ends of the trunk, so one lower than 5 rows gets none.
    if (branching)
        GrowBranches(land, *branching, x, {y + 2, trunk.top - 2}, kind);
    return true;
}

bool PlantCactus(Land& land, Dice& dice, int x, int y)
{
    const int top = y + dice.Between(2, 6);
    // The lowest row needs only its own column, but above it both sides must be free for arms.
    if (!CanHold(land, {x, x}, y - 1) || !HasRoom(land, {x, y, x, y}) || !HasRoom(land, {x - 1, y + 1, x + 1, top}))
        return false;

    land.At(x, y - 1).kept = true;
    for (int row = y; row <= top; ++row)
        Set(land, x, row, ItemId::Cactus, row == top ? StemTop : Stem);
    for (const CactusArm& arm : {RightArm, LeftArm}) {
        // With fewer than 3 rows above the base there is no row from y + 1 to top - 2 to fork at.
        if (top - y < 3 || !dice.Chance(0.8f))
            continue;
        const int row = dice.Between(y + 1, top - 2);
        // From 10 to 15, an arm may fork at 11 to 13. At 13 only length 2 is left, filling 13 and
        // 14, so an arm always ends below the stem's top.
        GrowArm(land, x, row, dice.Between(2, std::min(3, top - row)), arm);
        // The fork is never on the top row, so any piece other than a plain stem means the right
        // arm already starts here.
        const bool forked = land.At(x, row).decor != Stem;
        Set(land, x, row, ItemId::Cactus, forked ? ForkBoth : arm.side > 0 ? ForkRight : ForkLeft);
    }
    return true;
}

void GrowHedge(Land& land, Dice& dice, Columns columns, ItemId wall)
{
    const Noise outline(dice, 5, 1);
    const float height =
        std::min(static_cast<float>(columns.Width()) / 3, dice.Within(2.5f, wall == ItemId::JungleWall ? 7 : 3.8f));
    for (int x = columns.first; x <= columns.last; ++x) {
        const auto fromEnd = static_cast<float>(std::min(x - columns.first, columns.last - x));
        // The hedge sinks towards its ends: the outermost column keeps about 0.38 of the height,
        // and the full height is reached 4 columns in. Noise can bring the rows to zero or below,
        // which leaves a gap.
        const auto rows = static_cast<int>((height + 2.6f * outline.At(x)) * Ramp(fromEnd, -2.5f, 3.5f));
        const int ground = land.Surface(x);
        if (!land.IsSolid(x, ground))
            continue;
        land.ForEach({x, ground + 1, x, ground + rows}, [&](Cell& cell, int, int) {
            // Fills only open, dry cells without a wall, so a hedge never covers the wall of a
            // building.
            if (cell.wall == ItemId::Air && !cell.bare && !cell.solid && cell.IsDry())
                cell.wall = wall;
        });
    }
}

ItemId Pick(Dice& dice, Family family)
{
    // Any id between first and last can come up, so a family must be an unbroken run in ItemId.
    return static_cast<ItemId>(dice.Between(static_cast<int>(family.first), static_cast<int>(family.last)));
}

} // namespace Quorvale::Bake
