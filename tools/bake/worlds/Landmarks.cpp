/*
 * Raises buildings from letter drawings, hollow trees and a pyramid on the surface. For each,
 * FindSite looks for a level stretch, Terrace flattens it and answers the ground row, and the
 * shape is laid out from that row, solid parts before the furniture that needs them. Finished work
 * leaves kept cells behind, which turn later searches away, so what is built earlier has first
 * choice of the land. The searches draw on the caller's Dice, so a change in order or count alters
 * what follows.
 */
#include "bake/worlds/Noise.h"
#include "bake/worlds/Passes.h"
#include "bake/worlds/Rooms.h"

#include <algorithm>
#include <optional>

// What a traveller finds above ground. Each can be walked through or over.
namespace Quorvale::Bake {
namespace {

using enum ItemId;

// The most level of several unclaimed stretches of a zone's surface.
std::optional<Columns> FindSite(const Land& land, Dice& dice, Zone zone, int width, int depth)
{
    std::optional<Columns> best;
    // A site must rise by 6 rows at most to be taken at all, so the answer can be empty and
    // callers have to allow for that.
    int leastRise = 7;
    // Only sites that pass the checks count towards the 14. The limit on attempts ends the search
    // where the zone is small or already built up.
    for (int attempt = 0, found = 0; attempt < 2000 && found < 14; ++attempt) {
        const int x = dice.Between(Land::Shore + 60, Land::Width - Land::Shore - 60 - width);
        const Columns site{x, x + width - 1};
        // The zone is read 50 columns beyond each end, which keeps the site away from the zone's
        // border. The free margin of 22 columns covers the 14 that Terrace reshapes on each side.
        if (land.SurfaceZone(site.first - 50) != zone || land.SurfaceZone(site.last + 50) != zone ||
            !land.IsUnclaimed({site.first - 22, land.Surface(x) - depth, site.last + 22, land.Surface(x) + 12}))
            continue;
        ++found;
        const auto [low, high] =
            std::minmax_element(land.surface.begin() + site.first, land.surface.begin() + site.last + 1);
        if (*high - *low < leastRise) {
            leastRise = *high - *low;
            best = site;
        }
    }
    return best;
}

// Levels the site and banks the ground on both sides. Answers the new top row.
int Terrace(Land& land, Columns site)
{
    constexpr int Apron = 3;
    constexpr int Bank = 14;
    const int level = land.Surface(site.Middle());
    for (int x = site.first - Bank; x <= site.last + Bank; ++x) {
        // Zero on the site and its apron, then one more for each column further out. Five columns
        // beyond the apron the ground may differ from the level by 5 rows, so a hill 9 rows above
        // it is cut down to 5 above.
        const int outside = std::max({site.first - Apron - x, x - site.last - Apron, 0});
        const int old = land.surface[x];
        const int top = std::clamp(old, level - outside, level + outside);
        // Read before anything moves, because the zone of the old top cell decides which soil is
        // used.
        const Theme& theme = land.ThemeAt(x, old);
        // At most one of these two ranges holds rows: the first where the ground is cut down, the
        // second where it is raised. An area whose bottom lies above its top visits nothing.
        land.Hollow({x, top + 1, x, old}, Air);
        land.Fill({x, old + 1, x, top}, theme.soil);
        land.Paper({x, old - 2, x, top - 2}, theme.soilWall);
        // The top two rows go without a wall. Where the ground was cut down, these rows used to
        // lie deeper and may still have one.
        land.Paper({x, top - 1, x, top}, Air);
        // Later site searches and GrowHedge read the ground from here, so it has to follow the new
        // top.
        land.surface[x] = top;
    }
    land.Keep({site.first - Apron, level - 5, site.last + Apron, level});
    return level;
}

// A building drawn in letters, top row first; the last row replaces the turf.
//   # brick   ^ roof   . wall   : second wall   o window   = platform   i torch   D door
// and the furniture of the legend, each at its lower left cell.
struct Blueprint {
    // FindSite looks for this zone near both ends of the site.
    Zone zone;
    // The number of copies tried for; a copy that finds no site is left out.
    int count;
    ItemId brick;
    ItemId roof;
    ItemId wall;
    ItemId secondWall;
    ItemId chest;
    // Each row must be as long as the first, which alone sets the width of the site; Build indexes
    // the others without a check.
    std::vector<std::string_view> rows;
};

// The chest has no entry because its kind differs between blueprints. It must stay out: in MoveIn
// a chest that stands at the first try still goes on to this lookup, and an entry would be tried
// on the same cell.
constexpr std::pair<char, ItemId> Legend[] = {
    {'B', Bed},       {'T', WoodenTable}, {'h', WoodenChair},  {'K', GrandfatherClock},
    {'L', Bookcase},  {'F', Campfire},    {'S', Statue},       {'W', Workbench},
    {'U', Sunflower}, {'p', Pumpkin},     {'H', CrystalHeart},
};

// clang-format off
const Blueprint Blueprints[] = {
    {Zone::Forest, 1, Wood, RedBrick, PlankedWall, RedBrickWall, Chest_forest_1, {
        "          ^^^   ^^           ",
        "        ^^^:^^^ ^^           ",
        "      ^^^:::::^^^^           ",
        "    ^^^:::ooo:::^^^          ",
        "  ^^^:::::ooo:::::^^^        ",
        "^^^::::::::::C::::::^^^      ",
        "  ###===#############        ",
        "  #.................#        ",
        "  #......i....oo....#        ",
        "  #..===......oo....#        ",
        "  ...................        ",
        "  ...................        ",
        "  D..K..hT..h.B.....D  U p p ",
        "  ###################        "}},
    {Zone::Forest, 1, GrayBrick, GrayBrick, GrayBrickWall, BrickWall, Chest_forest_1, {
        "## ##        ",
        "#####   ..   ",
        " #..... ...  ",
        " #..i......# ",
        " #.........# ",
        " #.C.......# ",
        " #####===### ",
        " #:::::::::# ",
        " #:oo::::::# ",
        " #:oo::::::# ",
        " #::::===::# ",
        " #.........# ",
        " #.......i.# ",
        " #.........# ",
        " #..===....# ",
        " ........... ",
        " ........... ",
        " .......S... ",
        "#############"}},
    {Zone::Forest, 1, Wood, PumpkinBlock, PumpkinWall, PumpkinWall, Chest_forest_1, {
        "        ##           ",
        "     ^^^#^^^^        ",
        "   ^^^......^^^      ",
        "  ^^..........^^     ",
        "  ^..oo..i.oo..^     ",
        "  ^..oo....oo..^     ",
        "  ..............     ",
        "  ..............     ",
        "p D...W..h.C...D pp p",
        "  ^^^^^^^^^^^^^^     "}},
    {Zone::Snow, 2, SnowBrick, IceBrick, SnowBrickWall, IceBrickWall, Chest_snow_1, {
        "       ###^^###       ",
        "     ###..::..###     ",
        "    ##....::....##    ",
        "   ##.i........i.##   ",
        "####..............####",
        "......................",
        "......................",
        "D....B....F...C......D",
        "^^^^^^^^^^^^^^^^^^^^^^"}},
    {Zone::Jungle, 2, MudstoneBrick, GoldBrick, MudstoneBrickWall, GoldBrickWall, Chest_jungle_2, {
        "           ^^^           ",
        "         #######         ",
        "       ^##.:::.##^       ",
        "     #####.:i:.#####     ",
        "   ^###....:::....###^   ",
        " #######...:::...####### ",
        "   ..  ..  :::  ..  ..   ",
        "   .i  ..  :::  ..  i.   ",
        "   ..  ..  :::  ..  ..   ",
        "   ..  ..  :::  ..  ..   ",
        "   ..  S.  C::  S.  ..   ",
        "   ..  #####^#####  ..   ",
        "#########################"}},
};
// clang-format on

void LayBricks(Land& land, const Blueprint& plan, char letter, int x, int y)
{
    // Relies on Build going from the top row down and from left to right, so that the cells at the
    // left and above are already drawn. In the first house, the leftmost platform of the upper
    // floor has a brick at its left; if that has no wall, the platform takes the second wall from
    // the row above, and the next platform copies it. A door has the outdoors on one side, so it
    // takes the main wall outright.
    Cell& cell = land.At(x, y);
    if (letter == '#' || letter == '^')
        cell.Fill(letter == '#' ? plan.brick : plan.roof);
    else if (letter == 'o')
        cell.wall = GlassWall;
    else if (letter == ':')
        cell.wall = plan.secondWall;
    else if (letter == '.')
        cell.wall = plan.wall;
    else if (letter != ' ') // Behind a thing, the wall at its left goes on.
        cell.wall = letter == 'D'                   ? plan.wall
                    : land.At(x - 1, y).wall != Air ? land.At(x - 1, y).wall
                                                    : land.At(x, y + 1).wall;
}

void MoveIn(Land& land, const Blueprint& plan, char letter, int x, int y)
{
    // Refusals are passed over, so a piece without room is simply missing. Only a chest gets a
    // second try, one column to the right. A space or a plain wall letter matches nothing and
    // leaves the cell alone.
    if (letter == '=')
        Put(land, x, y, WoodenPlatform);
    else if (letter == 'i')
        Put(land, x, y, Torch);
    else if (letter == 'D')
        HangDoor(land, x, y);
    else if (letter == 'C' && !Stand(land, x, y, plan.chest))
        Stand(land, x + 1, y, plan.chest);
    else if (const auto* entry = std::ranges::find(Legend, letter, &std::pair<char, ItemId>::first);
             entry != std::end(Legend))
        Stand(land, x, y, entry->second);
}

void Build(Land& land, const Blueprint& plan, Columns site)
{
    const int ground = Terrace(land, site);
    // The drawing's last row falls on the ground row itself. With 14 rows and the ground at 900,
    // the first row is drawn at 913 and the last at 900.
    const Area area{site.first, ground, site.last, ground + static_cast<int>(plan.rows.size()) - 1};
    // The whole shell comes before any furniture. Rows are drawn downwards, so in a single pass a
    // bed or door would be tried before the floor beneath it was solid, and refused.
    for (const auto step : {LayBricks, MoveIn}) {
        for (int y = area.top; y >= area.bottom; --y) {
            for (int x = area.left; x <= area.right; ++x)
                step(land, plan, plan.rows[area.top - y][x - area.left], x, y);
        }
    }
    Claim(land, area.Grown(1));
}

void GrowFoliage(Land& land, const Noise& outline, int centreX, int centreY, float radius)
{
    land.ForEachInOval(centreX, centreY, radius * 1.4f, radius, [&](Cell& cell, int x, int y) {
        const float u = static_cast<float>(x - centreX) / radius;
        // The underside is flatter than the top. Without noise, a radius of 10 reaches 10 cells
        // sideways, 6.8 up and 4.2 down; noise of 1 stretches that by about 1.22, still within the
        // oval's 1.4 sideways. Solid cells are passed over, so limbs and trunk show through.
        const float v = static_cast<float>(y - centreY) / (radius * (y < centreY ? 0.42f : 0.68f));
        if (!cell.solid && u * u + v * v < 1 + 0.5f * outline.At(x, y))
            cell.Fill(LeafBlock);
    });
}

// Grows outwards from the trunk, ever steeper, and answers where it ends.
Vector2i GrowLimb(Land& land, Vector2i from, int side, int length, float rise)
{
    auto y = static_cast<float>(from.y);
    for (int i = 0; i < length; ++i) {
        const auto row = static_cast<int>(y);
        // Three rows thick along the inner half and two along the outer.
        land.Fill({from.x + i * side, row, from.x + i * side, row + (i < length / 2 ? 2 : 1)}, LivingWood);
        // With a length of 10 and a rise of 0.8 the steps grow from 0.24 to 0.96 rows, about 6
        // rows in all. A negative rise bends the limb down, as for roots.
        y += rise * static_cast<float>(i + 3) / static_cast<float>(length);
    }
    return {from.x + length * side, static_cast<int>(y)};
}

// A hollow giant with a way through its foot, a ladder up to its crown and a room among its roots.
void GrowGreatTree(Land& land, Dice& dice, Columns site)
{
    const int ground = Terrace(land, site);
    const int x = site.Middle();
    const int top = ground + dice.Between(30, 40);
    const Area cellar{x - 9, ground - 23, x + 9, ground - 17};
    const Noise outline(dice, 5, 4);

    for (int y = cellar.top; y <= top; ++y) {
        // Each true condition adds one cell to both sides, so the trunk flares towards the foot:
        // half-width 3 high up, 5 at the passage and 6 just below the ground.
        const int halfWidth =
            3 + (y < ground + 12) + (y < ground + 6 && y > ground - 8) + (y < ground + 1 && y > ground - 5);
        land.Fill({x - halfWidth, y, x + halfWidth, y}, LivingWood);
    }
    for (const int side : {-1, 1}) {
        GrowLimb(land, {x + 5 * side, ground - 4}, side, dice.Between(9, 14), -1.1f);
        for (int y = ground + dice.Between(13, 18); y < top - 4; y += dice.Between(10, 13)) {
            const Vector2i tip = GrowLimb(land, {x + 3 * side, y}, side, dice.Between(9, 14), 0.8f);
            GrowFoliage(land, outline, tip.x, tip.y + 1, dice.Within(6, 8));
        }
    }
    GrowFoliage(land, outline, x, top + 4, dice.Within(14, 17));

    // Wood is laid around the cellar before it is hollowed, so the room has a shell two blocks
    // thick even where the soil held a cave. The shaft then cuts through its ceiling.
    land.Fill(cellar.Grown(2), LivingWood);
    land.Hollow(cellar, LivingWoodWall);
    land.Hollow({x - 1, cellar.top, x + 1, top - 2}, LivingWoodWall);
    // As wide as the trunk is on these rows, so the passage opens on both sides.
    land.Hollow({x - 5, ground + 1, x + 5, ground + 4}, LivingWoodWall);
    const Area loft{x - 5, top + 1, x + 5, top + 5};
    // The loft's floor is laid across the shaft, so the last stretch has to be opened again
    // afterwards.
    land.Fill({loft.left, top, loft.right, top}, LivingWood);
    land.Hollow(loft, LivingWoodWall);
    land.Hollow({x - 1, top - 1, x + 1, top}, LivingWoodWall);
    BuildLadder(land, {x - 1, x + 1}, cellar.bottom, ground);
    BuildLadder(land, {x - 1, x + 1}, ground + 1, top);
    for (const int y : {cellar.top - 1, ground + 4, top - 14, top + 3})
        Put(land, x, y, Torch);
    // The chest goes in before the other furniture can take up the floor.
    StandSomewhere(land, dice, cellar.Span(), cellar.bottom, Chest_forest_1);
    FurnishAsHome(land, dice, cellar);
    const ItemId pots[] = {Pot_forest_1, Pot_forest_2};
    Furnish(land, dice, loft, pots);
    Claim(land, {x - 6, ground, x + 6, ground + 4});
    Claim(land, {x - 2, cellar.top, x + 2, top});
    Claim(land, loft);
    Claim(land, cellar.Grown(2));
    // Comes last because GrowFoliage leaves kept cells alone. The box also takes in the air around
    // the crown, so later landmarks stay clear of it.
    land.Keep({x - 26, ground - 16, x + 26, top + 20});
}

} // namespace

void GrowGreatTrees(Land& land, Dice& dice)
{
    // Each search sees the cells kept by the trees before it. A missing site costs one tree, not
    // the rest.
    for (int i = 0; i < 3; ++i) {
        if (const auto site = FindSite(land, dice, Zone::Forest, 15, 28))
            GrowGreatTree(land, dice, *site);
    }
}

// Half sunk in the sand. A passage through it at ground level leads to a shaft, and that to the tomb.
void BuildPyramid(Land& land, Dice& dice)
{
    constexpr int Height = 27;
    constexpr int Sunk = 22;
    // The site is as wide as the pyramid at ground level, 55 columns.
    auto site = FindSite(land, dice, Zone::Desert, 2 * Height + 1, Sunk);
    if (!site)
        return;
    const int ground = Terrace(land, *site);
    const int x = site->Middle();
    for (int y = ground - Sunk; y <= ground + Height; ++y) {
        // Courses widen by one cell a side going down: 0 at the tip, 27 at the ground and 49 at
        // the lowest. That last one reaches 22 columns past the site, just what FindSite checked
        // as free.
        const int halfWidth = ground + Height - y;
        const Area course{x - halfWidth, y, x + halfWidth, y};
        land.Fill(course, halfWidth < 3 ? GoldBrick : SandstoneBrick);
        // The outer block of each course gets no wall, and at the tip the range is empty.
        land.Paper({course.left + 1, y, course.right - 1, y}, SandstoneBrickWall);
        land.Keep(course);
    }

    const Area hall{x - 9, ground + 1, x + 9, ground + 9};
    const Area tomb{x - 15, ground - Sunk + 3, x + 15, ground - Sunk + 10};
    // Clear rather than Hollow, so the sandstone walls laid with the courses stay behind the
    // rooms. The passage runs one column past the slope on both sides and so opens to the air.
    land.Clear({x - Height, ground + 1, x + Height, ground + 4});
    land.Clear(hall);
    land.Clear(tomb);
    land.Clear({x - 1, tomb.top, x + 1, ground});
    BuildLadder(land, {x - 1, x + 1}, tomb.bottom, ground);
    for (const int side : {-1, 1}) {
        land.Paper({x + 9 * side - 1, tomb.bottom, x + 9 * side + 1, tomb.top}, GoldBrickWall);
        // Stand takes the lower left cell. The extra step on the left mirrors a piece two cells
        // wide: x - 7 and x - 6 against x + 6 and x + 7.
        Stand(land, x + 6 * side - (side < 0), hall.bottom, Statue);
        Hang(land, x + 3 * side, hall.top, Banner);
        Put(land, x + 8 * side, hall.bottom + 5, Torch);
        Put(land, x + 9 * side, tomb.bottom + 4, Torch);
    }
    const ItemId treasure[] = {Chest_dungeon_2, CrystalHeart,    Pot_desert_1, Pot_desert_2,
                               Pot_desert_3,    BonesDecos3x2_1, Pot_desert_1};
    Furnish(land, dice, tomb, treasure);
    WebCorners(land, dice, tomb);
    Claim(land, tomb);
    Claim(land, {x - Height - 1, ground + 1, x + Height + 1, hall.top - 5});
    // Only after the hall is furnished, since Stand, Hang and Put refuse bare cells.
    land.LeaveBare(hall);
}

void BuildLandmarks(Land& land, Dice& dice)
{
    for (const Blueprint& blueprint : Blueprints) {
        for (int i = 0; i < blueprint.count; ++i) {
            // The first row gives the width, and 8 rows of ground below the surface must be free.
            if (const auto site =
                    FindSite(land, dice, blueprint.zone, static_cast<int>(blueprint.rows.front().size()), 8))
                Build(land, blueprint, *site);
        }
    }
}

} // namespace Quorvale::Bake
