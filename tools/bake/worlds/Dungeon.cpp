/*
 * Plans a castle with a dungeon under it and then builds both into a Land, where larger y is
 * higher. BuildDungeon makes a builder that lives for a single Build call. PlanRooms and PlanHall
 * settle the rooms, corridors, shafts and hall, and the later steps only walk those lists to line,
 * open and furnish the spaces. Neighbouring spaces reach into one another's shells, so lining and
 * opening each finish for the whole dungeon before the next step begins. The random choices are
 * drawn from one Dice, which makes the order of the draws part of the result.
 */
#include "bake/worlds/Passes.h"
#include "bake/worlds/Rooms.h"

#include <algorithm>
#include <array>
#include <optional>

// A castle whose courtyard opens on a shaft. Below it rooms lie on a grid, joined by corridors and
// shafts, and at the very bottom is the great hall. One guard keeps the courtyard, the other the hall.
namespace Quorvale::Bake {
namespace {

using enum ItemId;

// An odd count gives a middle column, number 3 of 0 to 6, which lies straight under the courtyard.
constexpr int GridColumns = 7;
constexpr int GridRows = 10;
// Rooms reach at most 15 columns to either side of their centre, so at least 38 - 30 - 1 = 7
// columns remain for a corridor.
constexpr int PlotWidth = 38;
// A room's top is at most 13 rows above its floor, so its shell ends at 17, clear of the shell of
// the room above, which begins at 23 - 4 = 19.
constexpr int PlotHeight = 23;
constexpr int Shell = 4;
constexpr int ShaftHalfWidth = 2;
constexpr int CorridorHeight = 5;

struct Shaft {
    int x;
    int floorY; // of the room it leads down to
    int top;    // the floor row that it pierces
};

class DungeonBuilder final {
public:
    DungeonBuilder(Land& land, Dice& dice)
        : _land(land),
          _dice(dice),
          _masonry(land.plan.dungeon),
          _middle(land.plan.dungeonX),
          _ground(land.Surface(_middle))
    {
    }

    void Build()
    {
        PlanRooms();
        PlanHall();
        // All the brick is laid before any space is cleared. Done space by space, a later shell
        // would wall up the mouths of spaces already open.
        for (const Area space : AllSpaces()) {
            _land.Fill(space.Grown(Shell), _masonry.brick);
            _land.Paper(space.Grown(Shell), _masonry.brickWall);
        }
        // The footing fills the ground across the top of the entrance shaft, so the castle has to
        // stand before the shafts are cut.
        RaiseCastle();
        for (const Area space : AllSpaces())
            _land.Clear(space);
        // FitShaft hollows the full shaft, not the shortened space from AllSpaces, and so breaks
        // through the last rows under the courtyard.
        for (const Shaft& shaft : _shafts)
            FitShaft(shaft);
        for (const Area corridor : _corridors)
            FitCorridor(corridor);
        for (const Area room : _rooms)
            FitRoom(room);
        FitHall();
        for (const Area space : AllSpaces())
            Claim(_land, space.Grown(Shell));
        Claim(_land, _castle);
    }

private:
    struct Plot {
        int column;
        int row; // 0 is the highest
    };

    int CentreOf(int column) const { return _middle + (column - GridColumns / 2) * PlotWidth; }
    // Row 0 has its floor 58 rows below the ground, row 9 at 58 + 9 * 23 = 265 below.
    int FloorOf(int row) const { return _ground - 58 - row * PlotHeight; }
    // Does not check its indices: the plot must lie inside the grid. An empty optional marks a
    // free plot.
    std::optional<Area>& RoomAt(Plot plot) { return _grid[plot.row][plot.column]; }

    static Area SpaceOf(const Shaft& shaft)
    {
        return {shaft.x - ShaftHalfWidth, shaft.floorY, shaft.x + ShaftHalfWidth, shaft.top};
    }

    std::vector<Area> AllSpaces() const
    {
        std::vector<Area> spaces = _rooms;
        spaces.insert(spaces.end(), _corridors.begin(), _corridors.end());
        for (const Shaft& shaft : _shafts) {
            Area space = SpaceOf(shaft);
            // The entrance's shell must not rise into the courtyard.
            space.top = std::min(space.top, _ground - Shell);
            spaces.push_back(space);
        }
        spaces.push_back(_hall);
        return spaces;
    }

    void AddRoom(Plot plot)
    {
        const int x = CentreOf(plot.column);
        const int y = FloorOf(plot.row);
        // Braced values are evaluated from left to right, which fixes the order of the three
        // draws.
        const Area room{x - _dice.Between(8, 15), y, x + _dice.Between(8, 15), y + _dice.Between(7, 13)};
        RoomAt(plot) = room;
        _rooms.push_back(room);
    }

    // Both plots must already hold rooms and be neighbours in a row or a column.
    void Join(Plot from, Plot to)
    {
        const Area a = *RoomAt(from);
        const Area b = *RoomAt(to);
        if (from.row == to.row) {
            // The smaller right edge belongs to the left room, whichever plot came first. With
            // that edge at 112 and the other room starting at 121, the corridor runs from 113 to
            // 120.
            _corridors.push_back({std::min(a.right, b.right) + 1, a.bottom, std::max(a.left, b.left) - 1,
                                  a.bottom + CorridorHeight - 1});
            return;
        }
        // Shafts change sides from floor to floor, so that no fall goes through two of them.
        const int side = std::min(from.row, to.row) % 2 == 0 ? 1 : -1;
        // Five columns off centre, the shaft covers columns 3 to 7 on that side, which fits even
        // the narrowest room with its 8. It runs from the lower room's floor up through the upper
        // room's floor.
        _shafts.push_back(
            {CentreOf(from.column) + 5 * side, std::min(a.bottom, b.bottom), std::max(a.bottom, b.bottom) - 1});
    }

    // A winding way to the bottom row first, then side rooms wherever they can be joined on.
    void PlanRooms()
    {
        Plot plot{GridColumns / 2, 0};
        std::vector<Plot> plots{plot};
        AddRoom(plot);
        _shafts.push_back({_middle, FloorOf(0), _ground});

        const auto extend = [&](Plot from, Plot to) {
            // The grid widens with depth: row 0 allows columns 2 to 4, row 1 allows 1 to 5, and
            // lower rows all seven. These range tests must come before RoomAt, which would
            // otherwise index outside the grid.
            const int reach = std::min(to.row + 1, GridColumns / 2);
            if (to.row < 0 || to.row >= GridRows || std::abs(to.column - GridColumns / 2) > reach || RoomAt(to))
                return false;
            AddRoom(to);
            Join(from, to);
            plots.push_back(to);
            return true;
        };
        while (plot.row < GridRows - 1) {
            // Off the middle column the way turns back towards it, so the first step sideways is
            // always within reach.
            const int side = plot.column == GridColumns / 2 ? _dice.Side() : plot.column < GridColumns / 2 ? 1 : -1;
            for (int steps = _dice.Between(1, 3); steps > 0 && extend(plot, {plot.column + side, plot.row}); --steps)
                plot.column += side;
            // This cannot fail: the row below is still empty and reaches at least as far to the
            // sides.
            extend(plot, {plot.column, plot.row + 1});
            ++plot.row;
        }
        _lastPlot = plot;

        // The grid has 3 + 5 + 8 * 7 = 64 usable plots, so 48 rooms can always be reached. A
        // refused pick costs only another turn. As each new room is joined just once, there is a
        // single route between any two rooms.
        while (plots.size() < 48) {
            const Plot from = _dice.Pick(plots);
            const int step = _dice.Side();
            extend(from, _dice.Chance(0.7f) ? Plot{from.column + step, from.row} : Plot{from.column, from.row + step});
        }
    }

    void PlanHall()
    {
        const int x = CentreOf(_lastPlot.column);
        const int floorY = FloorOf(GridRows - 1) - 40;
        // The hall stretches from the last shaft back towards the middle. Its centre is 32 columns
        // from the shaft and its edge 38, so the ladder comes down near one end.
        const int side = x > _middle ? -1 : 1;
        const int centre = x + 32 * side;
        _hall = {centre - 38, floorY, centre + 38, floorY + 27};
        _shafts.push_back({x, floorY, FloorOf(GridRows - 1) - 1});
        _land.record.darkSpiritTriggerPosition = {centre - 18, floorY};
        _land.record.darkSpiritSpawnPosition = {centre + 18, floorY + 20};
    }

    void Crenellate(Columns columns, int y)
    {
        _land.Fill({columns.first, y, columns.last, y}, _masonry.brick);
        // Merlons are two wide with gaps of two. A tower's 18 columns hold five of them, the last
        // ending flush with the edge.
        for (int x = columns.first; x < columns.last; x += 4)
            _land.Fill({x, y + 1, x + 1, y + 2}, _masonry.brick);
    }

    void RaiseTower(int centre, int storeys)
    {
        constexpr int Storey = 8;
        const int top = _ground + storeys * Storey;
        const Columns inside{centre - 5, centre + 6};
        _land.Fill({inside.first - 2, _ground, inside.last + 2, top}, _masonry.brick);
        // The battlements fill the roof row, so they come before the topmost storey cuts its hatch
        // through that same row.
        Crenellate({inside.first - 3, inside.last + 3}, top);
        for (int floor = _ground + 1; floor < top; floor += Storey) {
            const Area room{inside.first, floor, inside.last, floor + Storey - 2};
            _land.Hollow(room, _masonry.brickWall);
            _land.Hollow({centre - 1, room.top + 1, centre + 2, room.top + 1}, _masonry.brickWall);
            BuildLadder(_land, {centre - 1, centre + 2}, floor, room.top + 1);
            if (floor == _ground + 1) {
                for (const auto& [gate, arch] :
                     {std::pair{inside.first - 2, inside.first - 1}, {inside.last + 2, inside.last + 1}}) {
                    _land.Hollow({arch, floor, arch, floor + 3}, _masonry.brickWall);
                    CutDoorway(_land, gate, floor, _masonry.brickWall);
                }
            } else {
                for (const int x : {inside.first + 1, inside.last - 2})
                    _land.Paper({x, floor + 2, x + 1, floor + 4}, GlassWall);
                const ItemId things[] = {_dice.OneOf({Statue, Bookcase, WoodenTable}), Pot_dungeon_1};
                Furnish(_land, _dice, room, things);
            }
            Put(_land, inside.first, floor + 4, Torch, 1);
            Put(_land, inside.last, floor + 4, Torch, 2);
        }
    }

    void RaiseCastle()
    {
        constexpr int Reach = 42;
        const Area footing{_middle - Reach, _ground - 7, _middle + Reach, _ground};
        _land.Fill(footing, _masonry.brick);
        _land.Fill({footing.left + 9, _ground, footing.right - 9, _ground}, DungeonBrick);
        // Adding 27 keeps the remainder from going negative left of the middle. The table gives
        // two arches on each side, 10 to 15 and 19 to 24 columns out: at 12 the index is 4, so the
        // wall starts 8 rows above the ground. The torches at 17 hang on the pier between them.
        for (int x = _middle - 26; x <= _middle + 26; ++x) {
            const int height = (x - _middle + 27) % 4 < 2 ? 11 : 9;
            // An arcade, open to the sky behind.
            constexpr int ArchHeights[] = {0, 0, 5, 6, 7, 7, 6, 5, 0};
            const int fromMiddle = std::abs(x - _middle);
            const int arch = fromMiddle > 8 && fromMiddle < 26 ? ArchHeights[(fromMiddle - 8) % 9] : 0;
            _land.Paper({x, _ground + 1 + arch, x, _ground + height}, DungeonBrickWall);
        }
        // A tower reaches 5 columns left of its centre and 6 right, so -34 and 33 are mirror
        // images.
        RaiseTower(_middle - 34, _dice.Between(3, 4));
        RaiseTower(_middle + 33, _dice.Between(3, 5));
        for (const int side : {-1, 1}) {
            Stand(_land, _middle + 7 * side - (side < 0), _ground + 1, Statue);
            Put(_land, _middle + 4 * side, _ground + 5, Torch);
            Put(_land, _middle + 17 * side, _ground + 5, Torch);
            Stand(_land, _middle + 21 * side - 1, _ground + 1, Pick(_dice, {RuinDecos3x2_1, RuinDecos3x2_3}));
        }
        _land.record.wyvernTriggerPosition = {_middle - 10, _ground + 1};
        _land.record.wyvernSpawnPosition = {_middle + 10, _ground + 29};
        // Five storeys with merlons end 42 rows above the ground, within the 46 claimed.
        _castle = {footing.left - 2, footing.bottom, footing.right + 2, _ground + 46};
    }

    void FitShaft(const Shaft& shaft)
    {
        const Area space = SpaceOf(shaft);
        _land.Hollow(space, _masonry.slabWall);
        BuildLadder(_land, space.Span(), shaft.floorY, shaft.top);
        // Between two rooms, 22 rows apart from floor to top, this gives one torch, 16 above the
        // lower floor. The entrance shaft gets three.
        for (int y = shaft.top - 6; y > shaft.floorY + 4; y -= 16)
            Put(_land, shaft.x, y, Torch);
    }

    void FitCorridor(Area corridor)
    {
        if (corridor.Span().Width() > 8 && _dice.Chance(0.7f)) {
            const int x = corridor.Span().Middle();
            // The wall closes the corridor from floor to ceiling, so the doorway must follow it.
            _land.Fill({x, corridor.bottom, x, corridor.top}, _masonry.brick);
            CutDoorway(_land, x, corridor.bottom, _masonry.brickWall);
        }
        StandSomewhere(_land, _dice, corridor.Span(), corridor.bottom,
                       Pick(_dice, {BattlefieldDecos1x1_1, BattlefieldDecos1x1_10}));
        WebCorners(_land, _dice, corridor);
    }

    // A panel of finer work behind the room, divided by pilasters that each carry a torch or a banner.
    void Panel(Area room, int bay, float torchChance)
    {
        _land.Paper({room.left + 1, room.bottom + 1, room.right - 1, room.top - 1},
                    _dice.OneOf({_masonry.slabWall, _masonry.tiledWall}));
        // Half of the width left over from whole bays goes before the first pilaster, which keeps
        // the row roughly centred.
        for (int x = room.left + room.Span().Width() % bay / 2 + bay / 2; x < room.right; x += bay) {
            _land.Paper({x, room.bottom, x, room.top}, _masonry.brickWall);
            if (_dice.Chance(torchChance))
                Put(_land, x, room.bottom + 5, Torch);
            else
                Hang(_land, x, room.top, Banner);
        }
    }

    void PutBookshelf(Area room)
    {
        // A corridor takes up the five rows from the floor, so the shelf sits just above its mouth
        // and leaves the way free. Columns already occupied there are skipped one by one.
        const int y = room.bottom + CorridorHeight;
        const int first = _dice.Chance(0.5f) ? room.left : room.right - 2;
        for (int x = first; x < first + 3; ++x) {
            if (!_land.At(x, y).IsEmpty() || !_land.At(x, y + 1).IsEmpty())
                continue;
            _land.At(x, y).Fill(_masonry.brick);
            Put(_land, x, y + 1, Book, _dice.Between(0, 2));
        }
    }

    void FitRoom(Area room)
    {
        static const std::vector<ItemId> uses[] = {
            {Bookcase, Bookcase, Bookcase, WoodenTable, WoodenChair},
            {WoodenTable, WoodenChair, WoodenChair, GrandfatherClock},
            {Statue, Statue},
            {IronAnvil, Workbench, Statue},
            {Bed, Bed, WoodenChair},
            {Pot_dungeon_1, Pot_dungeon_2, Pot_dungeon_1},
        };
        // The chandelier goes up before Panel hangs banners from the same ceiling row, while its
        // place is still free.
        if (room.top - room.bottom >= 9)
            Hang(_land, room.Span().Middle() - 1, room.top, CopperChandelier);
        Panel(room, 7, 0.45f);
        if (_dice.Chance(0.6f))
            PutBookshelf(room);
        if (_dice.Chance(0.36f))
            StandSomewhere(_land, _dice, room.Span(), room.bottom, _dice.OneOf({Chest_dungeon_1, Chest_dungeon_2}));
        Furnish(_land, _dice, room, _dice.Pick(uses));
        const ItemId litter[] = {Pick(_dice, {DungeonDecos3x2_1, DungeonDecos3x2_11}),
                                 _dice.OneOf({Pot_dungeon_1, Pot_dungeon_2}),
                                 Pick(_dice, {DungeonDecos2x1_1, DungeonDecos2x1_2})};
        Furnish(_land, _dice, room, litter);
        WebCorners(_land, _dice, room);
    }

    void FitHall()
    {
        const int centre = _hall.Span().Middle();
        Panel(_hall, 9, 1);
        for (int offset = -24; offset <= 24; offset += 12) {
            Hang(_land, centre + offset - 1, _hall.top, CopperChandelier);
            Hang(_land, centre + offset + 6, _hall.top, Banner);
        }
        for (const int side : {-1, 1}) {
            const int gallery = centre + 18 * side;
            PutRow(_land, {gallery - 7, gallery + 7}, _hall.bottom + 4, WoodenPlatform);
            PutRow(_land, {gallery - 4, gallery + 4}, _hall.bottom + 9, WoodenPlatform);
            Stand(_land, centre + 9 * side, _hall.bottom, Statue);
        }
        // The gold is a step one row high on the hall's floor. It must be laid before the prizes,
        // which stand on it a row higher.
        _land.Fill({centre - 6, _hall.bottom, centre + 7, _hall.bottom}, GoldBrick);
        _land.Paper({centre - 3, _hall.bottom + 1, centre + 4, _hall.bottom + 8}, GoldBrickWall);
        for (const ItemId prize : {Chest_dungeon_1, Chest_dungeon_2, CrystalHeart})
            StandSomewhere(_land, _dice, {centre - 5, centre + 6}, _hall.bottom + 1, prize);
    }

    Land& _land;
    Dice& _dice;
    const Masonry& _masonry;
    // Must stay declared before _ground, whose initializer reads it.
    int _middle;
    int _ground;
    std::array<std::array<std::optional<Area>, GridColumns>, GridRows> _grid;
    std::vector<Area> _rooms;
    std::vector<Area> _corridors;
    std::vector<Shaft> _shafts;
    Plot _lastPlot{};
    Area _hall;
    Area _castle;
};

} // namespace

void BuildDungeon(Land& land, Dice& dice)
{
    DungeonBuilder(land, dice).Build();
}

} // namespace Quorvale::Bake
