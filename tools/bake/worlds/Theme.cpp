/*
 * Holds what gives each zone its look: blocks, walls, chest, pots, hanging and standing stones,
 * small finds and building materials. Each zone has a function that makes its Theme, some from
 * scratch and some by changing another's. ThemeOf builds them all on first use and then hands out
 * references to the same table. Strata.cpp takes the ground's blocks and walls from here.
 */
#include "bake/worlds/Theme.h"

#include <array>

namespace Quorvale::Bake {
namespace {

using enum ItemId;

// A Family names its first and last id, here from the large stones through to the small ones. The
// ids between them belong to it by their place in ItemId, so inserting or moving ids there changes
// what it contains.
constexpr Family StoneStalactites{LargeStoneStalactites_1, SmallStoneStalactites_3};
constexpr Family StoneStalagmites{LargeStoneStalagmites_1, SmallStoneStalagmites_3};
constexpr Family Pebbles{Decos1x1_1, Decos1x1_6};
constexpr Family Stones{Decos2x1_1, Decos2x1_6};
constexpr Family Boulders{Decos3x2_1, Decos3x2_6};
constexpr Family Clods{DirtDecos1x1_1, DirtDecos1x1_6};
constexpr Family Logs{WoodDecos2x1_1, WoodDecos2x1_3};
constexpr Family Stumps{WoodDecos3x2_1, WoodDecos3x2_3};
constexpr Family Bones{BonesDecos2x1_1, BonesDecos2x1_5};
constexpr Family Skeletons{BonesDecos3x2_1, BonesDecos3x2_7};
constexpr Family Relics{BattlefieldDecos1x1_1, BattlefieldDecos1x1_10};
constexpr Family Ruins{RuinDecos3x2_1, RuinDecos3x2_3};
constexpr Family CaveFinds{UndergroundDecos3x2_1, UndergroundDecos3x2_12};
constexpr Family SnowLumps{SnowGroundDecos1x1_1, SnowGroundDecos1x1_12};
constexpr Family SnowDrifts{SnowDecos2x1_1, SnowDecos2x1_6};
constexpr Family SnowHeaps{SnowDecos3x2_1, SnowDecos3x2_6};
constexpr Family JunglePlants{JungleDecos3x2_1, JungleDecos3x2_6};

// Also the root of Cavern and Ocean, and through Cavern of the halls and the nest. A change here
// reaches all of them, except where they set the field themselves.
Theme Forest()
{
    return {
        .soil = Dirt,
        .rock = Stone,
        .seam = Clay,
        .soilWall = DirtWall,
        .rockWall = CaveWall,
        .chest = Chest_forest_1,
        .pots = {Pot_forest_1, Pot_forest_2},
        .stalactites = StoneStalactites,
        .stalagmites = StoneStalagmites,
        .surface = {{Stumps, 0.025f},
                    {Boulders, 0.015f},
                    {Logs, 0.025f},
                    {{Sunflower}, 0.03f},
                    {Pebbles, 0.03f},
                    {{Mushroom}, 0.04f},
                    {{Daybloom}, 0.07f},
                    {{Pumpkin}, 0.02f},
                    {{GreenGrass}, 0.6f}},
        .caves = {{Boulders, 0.04f},
                  {Stones, 0.04f},
                  {Clods, 0.08f},
                  {Pebbles, 0.04f},
                  {{Mushroom}, 0.05f},
                  {{Blinkroot}, 0.025f},
                  {{GreenGrass}, 0.12f}},
        .timber = Wood,
        .timberWall = PlankedWall,
    };
}

// Keeps the forest's soil, rock, chest, pots and stalactites. Only what differs underground is
// set.
Theme Cavern()
{
    Theme theme = Forest();
    theme.seam = SiltBlock;
    theme.soilWall = RocksWall;
    theme.rockWall = StoneWall;
    // Replaces the forest's list instead of adding to it, so Mushroom and Blinkroot have to be
    // named again.
    theme.caves = {{CaveFinds, 0.07f}, {Boulders, 0.03f}, {Skeletons, 0.012f}, {Stones, 0.04f},     {Bones, 0.012f},
                   {Pebbles, 0.06f},   {Relics, 0.012f},  {{Mushroom}, 0.06f}, {{Blinkroot}, 0.06f}};
    theme.timberWall = WoodWall;
    return theme;
}

// Caves, chest, pots and timber remain the forest's.
Theme Ocean()
{
    Theme theme = Forest();
    theme.soil = Sand;
    // BlockAt picks the sea bed's blocks itself, without this theme, so new blocks here need the
    // same change there. HangWalls does take the two walls below from here.
    theme.rock = theme.seam = HardenedSand;
    theme.soilWall = SandWall;
    theme.rockWall = HardenedSandWall;
    theme.surface = {{{Starfish, Seashell}, 0.16f}, {Logs, 0.03f}, {Pebbles, 0.03f}};
    return theme;
}

// The ground's blocks are named a second time in DesertBlock, which doesn't read the theme.
// Changing soil, rock or seam here alone leaves the laid strata as they are.
Theme Desert()
{
    // Designated initialisers must follow the order in which Theme declares its fields.
    return {
        .soil = Sand,
        .rock = Sandstone,
        .seam = HardenedSand,
        .soilWall = HardenedSandWall,
        .rockWall = SandstoneWall,
        .chest = Chest_forest_1,
        .pots = {Pot_desert_1, Pot_desert_2, Pot_desert_3},
        .stalactites = {LargeSandstoneStalactites_1, SmallSandstoneStalactites_3},
        .stalagmites = {LargeSandstoneStalagmites_1, SmallSandstoneStalagmites_3},
        .surface = {{Skeletons, 0.02f}, {Ruins, 0.02f}, {Bones, 0.02f}, {{Waterleaf}, 0.05f}, {Pebbles, 0.02f}},
        .caves = {{Skeletons, 0.04f}, {Ruins, 0.04f}, {Bones, 0.04f}, {Relics, 0.03f}, {{Waterleaf}, 0.02f}},
        .timber = SandstoneBrick,
        .timberWall = SandstoneBrickWall,
    };
}

// Ice hangs but doesn't stand: the stalagmites are an empty Family, and whoever places them has to
// allow for that.
Theme SnowLand()
{
    return {
        .soil = Snow,
        .rock = Ice,
        .seam = Slush,
        .soilWall = SnowWall,
        .rockWall = IceWall,
        .chest = Chest_snow_1,
        .pots = {Pot_snow_1, Pot_snow_2},
        .stalactites = {LargeSnowStalactites_1, SmallSnowStalactites_3},
        .stalagmites = {},
        .surface = {{SnowHeaps, 0.05f}, {SnowDrifts, 0.05f}, {SnowLumps, 0.1f}, {{Shiverthorn}, 0.035f}},
        .caves = {{SnowHeaps, 0.08f}, {SnowDrifts, 0.07f}, {SnowLumps, 0.12f}, {{Shiverthorn}, 0.025f}},
        .timber = IceBrick,
        .timberWall = IceBrickWall,
    };
}

// The surface numbers add up to 1.09, so they can't be read as shares of one whole, and raising
// one doesn't call for lowering the others.
Theme Jungle()
{
    return {
        .soil = Mud,
        .rock = Stone,
        .seam = Clay,
        .soilWall = MudWall,
        .rockWall = JungleWall,
        .chest = Chest_jungle_1,
        .pots = {Pot_jungle_1, Pot_jungle_2, Pot_jungle_3},
        .stalactites = StoneStalactites,
        .stalagmites = StoneStalagmites,
        .surface = {{JunglePlants, 0.2f}, {{JungleRose}, 0.09f}, {{Moonglow}, 0.05f}, {{JungleGrass}, 0.75f}},
        .caves = {{JunglePlants, 0.15f}, {{JungleRose}, 0.06f}, {{Moonglow}, 0.08f}, {{JungleGrass}, 0.55f}},
        .timber = MudstoneBrick,
        .timberWall = MudstoneBrickWall,
    };
}

// Built on Cavern, so chest, pots, seldom changed fields and timber come from there and from the
// forest.
Theme Hall(ItemId rock, ItemId wall, Family stalactites, Family stalagmites)
{
    Theme theme = Cavern();
    // One block for all three, so the noise that picks between soil, rock and seam makes no
    // difference and the hall is of one stone. The walls work the same way.
    theme.soil = theme.rock = theme.seam = rock;
    theme.soilWall = theme.rockWall = wall;
    theme.stalactites = stalactites;
    theme.stalagmites = stalagmites;
    theme.caves = {{Ruins, 0.05f}, {{Statue}, 0.02f}, {Relics, 0.05f}};
    return theme;
}

// A hall of plain stone without stalagmites. Its finds are then replaced by webs, so no ruins,
// statues or relics from Hall are left.
Theme Nest()
{
    Theme theme = Hall(Stone, SpiderWall, StoneStalactites, {});
    theme.caves = {{{WebDecos3x2_1, WebDecos3x2_5}, 0.3f},
                   {{WebDecos2x1_1, WebDecos2x1_7}, 0.2f},
                   {{WebDecos1x1_1, WebDecos1x1_6}, 0.25f}};
    return theme;
}

// Soil, rock and seam are all ash, so BlockAt gives the same block whatever the noise says. There
// is no surface list, since this zone lies at the bottom of the world.
Theme Underworld()
{
    return {
        .soil = AshBlock,
        .rock = AshBlock,
        .seam = AshBlock,
        .soilWall = LavaWall,
        .rockWall = LavaWall,
        .chest = Chest_hell_1,
        .pots = {Pot_hell_1, Pot_hell_2},
        .stalactites = {},
        .stalagmites = {},
        .surface = {},
        .caves = {{{HellDecos3x2_1, HellDecos3x2_3}, 0.09f},
                  {Skeletons, 0.03f},
                  {Bones, 0.03f},
                  {Relics, 0.04f},
                  {{Fireblossom}, 0.07f}},
        .timber = ObsidianBrick,
        .timberWall = ObsidianBrickWall,
    };
}

} // namespace

const Theme& ThemeOf(Zone zone)
{
    // The place in this list is the key: it must match the order of the enumerators in Zone, and a
    // new zone needs its theme at the same place. A theme in the wrong place would compile and
    // quietly dress the wrong zone. The language makes sure that the table is built only once,
    // even when worlds baked in parallel ask for it at the same moment.
    static const std::array themes = {
        Forest(),
        Cavern(),
        Ocean(),
        Desert(),
        SnowLand(),
        Jungle(),
        Hall(Marble, MarbleWall, {LargeMarbleStalactites_1, SmallMarbleStalactites_3},
             {LargeMarbleStalagmites_1, SmallMarbleStalagmites_3}),
        Hall(Granite, GraniteWall, {LargeGraniteStalactites_1, SmallGraniteStalactites_3},
             {LargeGraniteStalagmites_1, SmallGraniteStalagmites_3}),
        Nest(),
        Underworld(),
    };
    // The reference stays valid until the program ends, so callers may hold on to it. The index
    // isn't checked, so the zone must be one that the list covers.
    return themes[static_cast<std::size_t>(zone)];
}

} // namespace Quorvale::Bake
