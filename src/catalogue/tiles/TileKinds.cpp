/*
 * Fills the table that leads from a tile id to its settings object. The constructor points the ids
 * at a default and then runs six functions, whose rows pair ids with traits composed from
 * TileFamilies; a row names a class of its own where the kind has rules of its own. Register puts
 * one object behind the ids of a row, keeps it alive in _kinds and stores bare pointers to it in
 * _byId. Objects are therefore shared by tiles and often by several ids, so the state of a single
 * placed tile does not belong in them.
 */
#include "catalogue/tiles/TileKinds.h"

#include "catalogue/tiles/BigTileSettings.h"
#include "catalogue/tiles/PlacementRules.h"
#include "catalogue/tiles/PotTileSettings.h"
#include "catalogue/tiles/TileFamilies.h"
#include "catalogue/tiles/UsableTiles.h"

namespace Quorvale {

namespace {

using namespace TileFamilies;
using enum ItemId;
using enum SoundType;

// Used by Air and Void, which have no map colour of their own.
constexpr MapColor Unmapped{};
// On the map an ornament of rock or ice shows as the rock or ice it grows from.
constexpr MapColor StoneDecoration{128, 128, 128};
// Repeats the numbers of the Ice row, as StoneDecoration repeats those of Stone. Nothing ties them
// together, so a new colour for Ice or Stone has to be entered in both places.
constexpr MapColor IceDecoration{128, 204, 230};

// The liquids get classes of their own because pouring follows depth and the liquid already there,
// which the general placement rule is not given here.
void AddEmptinessAndLiquids(TileKinds& kinds)
{
    // Plain sets just the sound and the colour, so the Open body has to be named. The Void row
    // below names none and keeps the default body of TileTraits.
    kinds.Add(Air, Plain(None, Unmapped).With(TileBody::Open).LavaProof());
    kinds.Add(Void, Plain(None, Unmapped));
    kinds.Add<WaterTileSettings>(Water, Liquid({0, 0, 255}).With(BuildManagerType::Water));
    // Liquid has already set an Open body; the later With replaces it by Occupying. Water keeps
    // Open, so the two liquids differ in body as well as in colour and glow.
    kinds.Add<LavaTileSettings>(Lava,
                                Liquid({255, 0, 0}).With(BuildManagerType::Lava).With(TileBody::Occupying).Glows(50));
}

// Loose ground uses Soil, which is Block with a dig time of 50. Harder kinds use Block and keep
// the default dig time of TileTraits, so changing that default changes them and leaves the soils
// alone.
void AddTerrain(TileKinds& kinds)
{
    // The one row in the table that sets a blast resistance; the others keep the default.
    kinds.Add(Dirt, Soil(DigDirt, {151, 107, 75}).BlastResistance(2.5f));
    kinds.Add(Mud, Soil(DigDirt, {92, 68, 73}));
    kinds.Add(Clay, Soil(DigDirt, {146, 81, 68}));
    // MultipleAtlases sets a flag beside the one from JoinsNeighbours, which Soil already brings
    // through Block. Neither replaces the other.
    kinds.Add(Sand, Soil(DigSand, {255, 218, 56}).MultipleAtlases());
    kinds.Add(HardenedSand, Block(DigSand, {212, 192, 100}));
    kinds.Add(Sandstone, Block(DigSand, {198, 124, 78}));
    kinds.Add(SiltBlock, Soil(DigDirt, {106, 107, 118}));
    kinds.Add(AshBlock, Soil(DigDirt, {68, 68, 76}));
    kinds.Add(Slush, Soil(DigDirt, {107, 132, 139}));
    kinds.Add(Snow, Soil(DigSnow, {211, 236, 241}));
    kinds.Add(Ice, Block(DigIce, {128, 204, 230}));
    kinds.Add(Stone, Block(DigStone, {128, 128, 128}));
    kinds.Add(Granite, Block(DigStone, {50, 46, 104}));
    kinds.Add(Marble, Block(DigStone, {168, 178, 204}));
    kinds.Add(Hellstone, Block(DigStone, {142, 66, 66}).LavaProof());
    // Indestructible clears destroyable and Natural sets naturallyGenerated. They are separate
    // flags, and other rows use Natural by itself.
    kinds.Add(Bedrock, Block(DigStone, {46, 42, 52}).Indestructible().Natural());
    // The three grass blocks name Dirt as their drop, the jungle one included, so digging one does
    // not give the grass block back.
    kinds.Add(GreenGrassBlock, Soil(DigGrass, {28, 216, 94}).Drops(Dirt).MultipleAtlases());
    kinds.Add(JungleGrassBlock, Soil(DigGrass, {143, 215, 29}).Drops(Dirt));
    kinds.Add(SnowGrassBlock, Soil(DigGrass, {211, 236, 241}).Drops(Dirt));
    // The metal ores name no drop and keep the default one. The gem ores further down name the
    // gem, so AmethystOre gives Amethyst and not its own block.
    kinds.Add(CopperOre, Block(DigStone, {150, 67, 22}));
    kinds.Add(IronOre, Block(DigStone, {140, 101, 80}));
    kinds.Add(SilverOre, Block(DigStone, {185, 194, 195}));
    kinds.Add(GoldOre, Block(DigStone, {185, 164, 23}));
    kinds.Add(PlatinumOre, Block(DigStone, {152, 171, 198}));
    kinds.Add(ObsidianOre, Block(DigStone, {43, 40, 84}));
    kinds.Add(AmethystOre, Block(DigStone, {140, 58, 166}).Drops(Amethyst));
    kinds.Add(TopazOre, Block(DigStone, {160, 118, 58}).Drops(Topaz));
    kinds.Add(SapphireOre, Block(DigStone, {110, 140, 182}).Drops(Sapphire));
    kinds.Add(EmeraldOre, Block(DigStone, {56, 150, 97}).Drops(Emerald));
    kinds.Add(RubyOre, Block(DigStone, {196, 96, 114}).Drops(Ruby));
    kinds.Add(DiamondOre, Block(DigStone, {125, 191, 197}).Drops(Diamond));
    // The four trunks take Wood as their drop and a dig time of 500 from Trunk. A tree with timber
    // of its own would need a Drops here, after the family call, to override that.
    kinds.Add(WoodTreeBlock, Trunk(DigWood, {151, 107, 75}));
    kinds.Add(RichMahoganyTreeBlock, Trunk(DigWood, {151, 107, 75}));
    kinds.Add(BorealWoodTreeBlock, Trunk(DigWood, {151, 107, 75}));
    kinds.Add(PalmWoodTreeBlock, Trunk(DigWood, {151, 107, 75}));
    // Crown is built on Trunk, so leaves share the Tree build manager with the wood they belong
    // to, but have a dig time of 100 in place of 500.
    kinds.Add(Leaves, Crown(DigGrass, {27, 197, 109}));
    kinds.Add(RichMahoganyLeaves, Crown(DigGrass, {27, 197, 109}));
    kinds.Add(BorealLeaves, Crown(DigGrass, {27, 197, 109}));
    kinds.Add(PalmLeaves, Crown(DigGrass, {27, 197, 109}));
    // Unlike WoodTreeBlock this is an ordinary Block: it joins its neighbours and has no Tree
    // build manager, though both drop Wood and have the same map colour.
    kinds.Add(LivingWood, Block(DigWood, {151, 107, 75}).Drops(Wood));
    kinds.Add(LeafBlock, Block(DigGrass, {27, 197, 109}).DropsNothing());
    // Standing brings the bottom pivot and clears canLevitate; the Cactus build manager comes on
    // top of that.
    kinds.Add(Cactus, Standing(DigGrass, {73, 120, 17}).Drops(Wood).With(BuildManagerType::Cactus));
}

// Building materials are mostly Block rows that differ in sound and colour. The exceptions are
// those that are passable, hang, or lie on the ground.
void AddMaterials(TileKinds& kinds)
{
    kinds.Add(Glass, Block(DigGlass, {200, 246, 254}));
    kinds.Add(Wood, Block(DigWood, {170, 120, 84}));
    kinds.Add(PumpkinBlock, Block(DigPumpkin, {235, 150, 23}));
    kinds.Add(WoodenBeam, Passable(DigWood, {73, 51, 36}));
    // The class lets a platform attach to another platform or to a wall behind it before the
    // general rule is asked.
    kinds.Add<PlatformTileSettings>(WoodenPlatform, Passable(DigWood, {191, 142, 111}));
    // Chain stays a Block and is made transparent by its row, while Rope below comes from Hanging
    // and so gets the Occupying body, the top pivot and the need for support.
    kinds.Add(Chain, Block(DigChain, {103, 103, 103}).Transparent());
    // Hanging does not join neighbours by itself, so the row adds it. RopeTileSettings lengthens a
    // rope only where the aimed-at cell counts as a collider for building, so a change of body
    // here can change what aiming at a rope does.
    kinds.Add<RopeTileSettings>(Rope, Hanging(DigGrass, {130, 120, 67}).JoinsNeighbours());
    kinds.Add(SnowBrick, Block(DigSnow, {181, 211, 210}));
    kinds.Add(IceBrick, Block(DigIce, {128, 204, 230}));
    kinds.Add(MudstoneBrick, Block(DigStone, {92, 68, 73}));
    kinds.Add(SandstoneBrick, Block(DigSand, {190, 171, 94}));
    kinds.Add(RedBrick, Block(DigStone, {181, 62, 59}));
    kinds.Add(GrayBrick, Block(DigStone, {144, 144, 144}));
    kinds.Add(CopperBrick, Block(DigMetal, {150, 67, 22}));
    kinds.Add(IronBrick, Block(DigMetal, {166, 160, 156}));
    kinds.Add(SilverBrick, Block(DigMetal, {185, 194, 195}));
    kinds.Add(GoldBrick, Block(DigMetal, {185, 164, 23}));
    kinds.Add(PlatinumBrick, Block(DigMetal, {152, 171, 198}));
    kinds.Add(ObsidianBrick, Block(DigStone, {43, 40, 84}));
    kinds.Add(HellstoneBrick, Block(DigStone, {142, 66, 66}));
    kinds.Add(DungeonBrick, Block(DigStone, {0, 0, 255}));
    // The green, pink and blue bricks are marked as naturally generated, and so are the walls
    // named after them; DungeonBrick above is not.
    kinds.Add(GreenBrick, Block(DigStone, {84, 100, 63}).Natural());
    kinds.Add(PinkBrick, Block(DigStone, {107, 68, 99}).Natural());
    kinds.Add(BlueBrick, Block(DigStone, {66, 84, 109}).Natural());
    // Bars start from Plain and not from Block, so multipleTiles is not set for them, and
    // NeedsGround asks for a solid cell underneath.
    kinds.Add(CopperBar, Plain(DigMetal, {150, 67, 22}).NeedsGround());
    kinds.Add(IronBar, Plain(DigMetal, {140, 101, 80}).NeedsGround());
    kinds.Add(SilverBar, Plain(DigMetal, {185, 194, 195}).NeedsGround());
    kinds.Add(GoldBar, Plain(DigMetal, {185, 164, 23}).NeedsGround());
    kinds.Add(PlatinumBar, Plain(DigMetal, {152, 171, 198}).NeedsGround());
    kinds.Add(ObsidianBar, Plain(DigStone, {43, 40, 84}).NeedsGround());
    kinds.Add(HellstoneBar, Plain(DigStone, {142, 66, 66}).NeedsGround());
}

// The rows here share WallTileSettings and the Wall family, which gives them hammers as the
// harvest tool and a dig time of 70. What is left to a row is sound, colour, drop and whether the
// wall can be destroyed. A new wall registered without WallTileSettings would lose the neighbour
// check of its CanBuild.
void AddWalls(TileKinds& kinds)
{
    kinds.Add<WallTileSettings>(AmethystWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(BedrockWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(BlueBrickWall, Wall(DigStone, {27, 31, 42}).Natural());
    kinds.Add<WallTileSettings>(BlueSlabWall, Wall(DigStone, {27, 31, 42}).Natural());
    kinds.Add<WallTileSettings>(BlueTiledWall, Wall(DigStone, {27, 31, 42}).Natural());
    kinds.Add<WallTileSettings>(BrickWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    // Has the same map colour as DirtWall, 88, 61, 46, yet drops nothing, so the two cannot be
    // told apart on the map but can be by digging.
    kinds.Add<WallTileSettings>(CaveWall, Wall(DigDirt, {88, 61, 46}).DropsNothing());
    kinds.Add<WallTileSettings>(CopperBrickWall, Wall(DigMetal, {75, 32, 11}));
    kinds.Add<WallTileSettings>(DiamondWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(DirtWall, Wall(DigDirt, {88, 61, 46}));
    kinds.Add<WallTileSettings>(DungeonBrickWall, Wall(DigStone, {27, 31, 42}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(EmeraldWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(FlowerWall, Wall(DigGrass, {30, 80, 48}).DropsNothing());
    kinds.Add<WallTileSettings>(GlassWall, Wall(DigGlass, {255, 255, 255}));
    kinds.Add<WallTileSettings>(GoldBrickWall, Wall(DigMetal, {74, 62, 12}));
    kinds.Add<WallTileSettings>(GraniteWall, Wall(DigStone, {25, 23, 54}));
    kinds.Add<WallTileSettings>(GrassWall, Wall(DigGrass, {30, 80, 48}).DropsNothing());
    kinds.Add<WallTileSettings>(GrayBrickWall, Wall(DigStone, {52, 52, 52}));
    kinds.Add<WallTileSettings>(GreenBrickWall, Wall(DigStone, {31, 39, 26}).Natural());
    kinds.Add<WallTileSettings>(GreenSlabWall, Wall(DigStone, {31, 39, 26}).Natural());
    kinds.Add<WallTileSettings>(GreenTiledWall, Wall(DigStone, {31, 39, 26}).Natural());
    kinds.Add<WallTileSettings>(HardenedSandWall, Wall(DigSand, {158, 100, 64}));
    kinds.Add<WallTileSettings>(HellstoneBrickWall, Wall(DigStone, {67, 37, 37}));
    // One row names both ice walls, so they share their sound, colour and other traits. Giving one
    // of them a different trait means splitting the row.
    kinds.Add<WallTileSettings>({IceBrickWall, IceWall}, Wall(DigIce, {78, 105, 135}));
    kinds.Add<WallTileSettings>(IronBrickWall, Wall(DigMetal, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(JungleWall, Wall(DigGrass, {53, 80, 30}).DropsNothing());
    // DropsNothing and Indestructible set different fields, so the wall would still drop nothing
    // if it were made destroyable.
    kinds.Add<WallTileSettings>(LavaWall, Wall(DigStone, {40, 37, 35}).DropsNothing().Indestructible().Natural());
    kinds.Add<WallTileSettings>(LivingWoodWall, Wall(DigWood, {63, 39, 26}).DropsNothing());
    kinds.Add<WallTileSettings>(MarbleWall, Wall(DigStone, {111, 117, 135}));
    kinds.Add<WallTileSettings>(MudWall, Wall(DigDirt, {52, 52, 52}));
    kinds.Add<WallTileSettings>(MudstoneBrickWall, Wall(DigStone, {53, 39, 41}));
    kinds.Add<WallTileSettings>(ObsidianBrickWall, Wall(DigStone, {15, 15, 15}));
    kinds.Add<WallTileSettings>(PinkBrickWall, Wall(DigStone, {41, 28, 36}).Natural());
    kinds.Add<WallTileSettings>(PinkSlabWall, Wall(DigStone, {41, 28, 36}).Natural());
    kinds.Add<WallTileSettings>(PinkTiledWall, Wall(DigStone, {41, 28, 36}).Natural());
    kinds.Add<WallTileSettings>(PlankedWall, Wall(DigWood, {88, 61, 46}));
    kinds.Add<WallTileSettings>(PlatinumBrickWall, Wall(DigMetal, {52, 52, 52}));
    kinds.Add<WallTileSettings>(PumpkinWall, Wall(DigPumpkin, {135, 58, 0}));
    kinds.Add<WallTileSettings>(RedBrickWall, Wall(DigStone, {91, 30, 30}));
    kinds.Add<WallTileSettings>(RocksWall, Wall(DigStone, {88, 87, 80}));
    kinds.Add<WallTileSettings>(RubyWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(SandWall, Wall(DigSand, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(SandstoneBrickWall, Wall(DigSand, {69, 67, 41}));
    kinds.Add<WallTileSettings>(SandstoneWall, Wall(DigSand, {149, 80, 51}));
    kinds.Add<WallTileSettings>(SaphireWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(SilverBrickWall, Wall(DigMetal, {46, 56, 59}));
    kinds.Add<WallTileSettings>(SnowBrickWall, Wall(DigSnow, {78, 87, 99}));
    kinds.Add<WallTileSettings>(SnowWall, Wall(DigSnow, {85, 102, 103}));
    kinds.Add<WallTileSettings>(SpiderWall, Wall(DigStone, {39, 33, 26}).DropsNothing());
    kinds.Add<WallTileSettings>(StoneWall, Wall(DigStone, {52, 52, 52}));
    kinds.Add<WallTileSettings>(TopazWall, Wall(DigStone, {52, 52, 52}).Indestructible().Natural());
    kinds.Add<WallTileSettings>(WoodWall, Wall(DigWood, {73, 51, 36}));
}

// Objects that span cells give their width first and their height second, so Furniture(2, 1) is
// two wide and one high. Furniture stands on the ground; Object is used directly where that does
// not fit. Rows that set a build manager other than the default mostly pair it with a class of
// their own.
void AddObjects(TileKinds& kinds)
{
    // The crafting station is a trait, so BigTileSettings serves here as it does for furniture
    // without a station.
    kinds.Add<BigTileSettings>(Workbench, Furniture(2, 1, DigWood, {191, 142, 111}).With(CraftingStation::Workbench));
    kinds.Add<BigTileSettings>(Furnace,
                               Furniture(3, 2, DigStone, {144, 148, 144}).With(CraftingStation::Furnace).Glows(80));
    kinds.Add<BigTileSettings>(IronAnvil, Furniture(2, 1, DigMetal, {140, 130, 116}).With(CraftingStation::Anvil));
    kinds.Add<BigTileSettings>(Sawmill, Furniture(3, 3, DigWood, {191, 142, 111}).With(CraftingStation::Sawmill));
    kinds.Add<BigTileSettings>(Loom, Furniture(3, 2, DigWood, {191, 142, 111}).With(CraftingStation::Loom));
    // WoodenTable, Workbench and Bookcase are also listed in PlacedBottleTileSettings::CanBuild. A
    // new piece of furniture that is to carry bottles has to be added to that list too; its row
    // here is not enough.
    kinds.Add<BigTileSettings>(WoodenTable, Furniture(3, 2, DigWood, {191, 142, 111}));
    kinds.Add<BigTileSettings>(WoodenChair, Furniture(1, 2, DigWood, {191, 142, 111}));
    kinds.Add<BigTileSettings>(Bookcase, Furniture(3, 4, DigWood, {191, 142, 111}));
    kinds.Add<BigTileSettings>(GrandfatherClock, Furniture(2, 5, DigWood, {191, 142, 111}));
    kinds.Add<BigTileSettings>(Statue, Furniture(2, 3, DigStone, {144, 148, 144}));
    kinds.Add<BedTileSettings>(Bed, Furniture(4, 2, DigWood, {191, 142, 111}).With(BuildManagerType::Bed));
    // A lone id and a range share one object. The range follows the numeric order of ItemId and
    // includes both ends, so an id inserted between Chest_jungle_1 and Chest_dungeon_2 becomes a
    // chest without a change here.
    kinds.Add<ChestTileSettings>({Chest_forest_1, {Chest_jungle_1, Chest_dungeon_2}},
                                 Furniture(2, 2, DigWood, {233, 207, 94}).LavaProof().With(BuildManagerType::Chest));
    kinds.Add<CampfireTileSettings>(
        Campfire, Furniture(3, 2, DigWood, {254, 121, 2}).With(BuildManagerType::Campfire).Glows(100));
    // Built from Object, which does not ask for ground, and given the top pivot because it hangs.
    kinds.Add<HangingTileSettings>(Banner, Object(1, 3, DigWood, {13, 88, 130}).With(Pivot::Top));
    kinds.Add<HangingTileSettings>(CopperChandelier,
                                   Object(3, 3, DigMetal, {235, 166, 135}).With(Pivot::Top).Glows(80));
    // Solid replaces the Occupying body from Passable, which the opened door keeps. The closed
    // door is one cell wide and the opened one two, so opening needs room beside it. This row
    // drops WoodenDoorOpened, and the opened door names no drop of its own.
    kinds.Add<WoodenDoorClosedTileSettings>(WoodenDoorClosed, Object(1, 3, DigWood, {119, 105, 79})
                                                                  .With(TileBody::Solid)
                                                                  .Drops(WoodenDoorOpened)
                                                                  .NeedsGround()
                                                                  .With(BuildManagerType::Door));
    kinds.Add<WoodenDoorOpenedTileSettings>(WoodenDoorOpened,
                                            Object(2, 3, DigWood, {119, 105, 79}).With(BuildManagerType::Door));
    // No drop is named because PotTileSettings overrides GetDrop and picks the loot by world
    // layer. Fragile lets a swing destroy the pot.
    kinds.Add<PotTileSettings>({Pot_forest_2, {Pot_dungeon_1, Pot_hell_2}},
                               Furniture(2, 2, DigPot, {151, 79, 80}).Fragile());
    kinds.Add<BigTileSettings>(CrystalHeart, Furniture(2, 2, DigGlass, {174, 24, 69}));
    kinds.Add<BigTileSettings>(Sunflower, Furniture(2, 4, DigGrass, {226, 196, 49}));
    // An inner pair is a range with both ends included, and the list joins several ranges under
    // one object. Ranges with the same size, sound and colour can share a row; a different size
    // needs another one, as with the 3 by 2 ornaments below.
    kinds.Add<BigTileSettings>({{Decos2x1_1, Decos2x1_6},
                                {WebDecos2x1_1, WebDecos2x1_7},
                                {BonesDecos2x1_1, BonesDecos2x1_5},
                                {DungeonDecos2x1_1, DungeonDecos2x1_2}},
                               Furniture(2, 1, DigStone, StoneDecoration).DropsNothing());
    // The size matches the row above; the split is there for the DigIce sound and the ice colour.
    kinds.Add<BigTileSettings>({{SnowDecos2x1_1, SnowDecos2x1_6}, {WoodDecos2x1_1, WoodDecos2x1_3}},
                               Furniture(2, 1, DigIce, IceDecoration).DropsNothing());
    kinds.Add<BigTileSettings>({{WoodDecos3x2_1, WoodDecos3x2_3},
                                {JungleDecos3x2_1, JungleDecos3x2_6},
                                {Decos3x2_1, Decos3x2_6},
                                {UndergroundDecos3x2_1, UndergroundDecos3x2_12},
                                {RuinDecos3x2_1, RuinDecos3x2_3},
                                {WebDecos3x2_1, WebDecos3x2_5},
                                {BonesDecos3x2_1, BonesDecos3x2_7},
                                {HellDecos3x2_1, HellDecos3x2_3},
                                {DungeonDecos3x2_1, DungeonDecos3x2_11}},
                               Furniture(3, 2, DigStone, StoneDecoration).DropsNothing());
    kinds.Add<BigTileSettings>({{SnowDecos3x2_1, SnowDecos3x2_6}},
                               Furniture(3, 2, DigIce, IceDecoration).DropsNothing());
    kinds.Add<BigTileSettings>({{LargeStoneStalactites_1, LargeStoneStalactites_3},
                                {LargeSandstoneStalactites_1, LargeSandstoneStalactites_3},
                                {LargeMarbleStalactites_1, LargeMarbleStalactites_3},
                                {LargeGraniteStalactites_1, LargeGraniteStalactites_3}},
                               Object(1, 2, DigStone, StoneDecoration).DropsNothing().NeedsGround());
    kinds.Add<BigTileSettings>({{LargeSnowStalactites_1, LargeSnowStalactites_3}},
                               Object(1, 2, DigIce, IceDecoration).DropsNothing().NeedsGround());
    // Furniture already brings the bottom pivot and NeedsGround, so the row adds just the missing
    // drop.
    kinds.Add<BigTileSettings>({{LargeStoneStalagmites_1, LargeStoneStalagmites_3},
                                {LargeSandstoneStalagmites_1, LargeSandstoneStalagmites_3},
                                {LargeMarbleStalagmites_1, LargeMarbleStalagmites_3},
                                {LargeGraniteStalagmites_1, LargeGraniteStalagmites_3}},
                               Furniture(1, 2, DigStone, StoneDecoration).DropsNothing());
}

// Small things that fill one cell, plants and others. HerbTileSettings asks for dirt, mud or grass
// below and an empty cell, so rows that use it can differ in glow, sound and drop without touching
// the rule.
void AddPlants(TileKinds& kinds)
{
    kinds.Add<HerbTileSettings>(Daybloom, Herb(DigGrass, {27, 197, 109}));
    // Glowing herbs pair a brightness with the ShiningFlower build manager. Daybloom, Waterleaf
    // and JungleRose set neither.
    kinds.Add<HerbTileSettings>(Blinkroot,
                                Herb(DigGrass, {27, 197, 109}).With(BuildManagerType::ShiningFlower).Glows(100));
    kinds.Add<HerbTileSettings>(Moonglow,
                                Herb(DigGrass, {27, 197, 109}).With(BuildManagerType::ShiningFlower).Glows(30));
    kinds.Add<HerbTileSettings>(Shiverthorn,
                                Herb(DigGrass, {27, 197, 109}).With(BuildManagerType::ShiningFlower).Glows(75));
    kinds.Add<HerbTileSettings>(Fireblossom,
                                Herb(DigGrass, {27, 197, 109}).With(BuildManagerType::ShiningFlower).Glows(70));
    kinds.Add<HerbTileSettings>(Waterleaf, Herb(DigGrass, {27, 197, 109}));
    kinds.Add<HerbTileSettings>(JungleRose, Herb(DigGrass, {27, 197, 109}));
    kinds.Add<HerbTileSettings>(Mushroom, Herb(DigGrass, {182, 175, 130}));
    kinds.Add<HerbTileSettings>(GreenGrass, Herb(DigGrass, {27, 197, 109}).DropsNothing());
    kinds.Add<HerbTileSettings>(JungleGrass, Herb(DigGrass, {27, 197, 109}));
    // The drop is PumpkinBlock with a minimum of 7 and a maximum of 8, in place of the default
    // count of 1.
    kinds.Add<HerbTileSettings>(Pumpkin, Herb(DigPumpkin, {27, 197, 109}).Drops(PumpkinBlock, 7, 8));
    // Starts from Standing and not from Herb, so Open has to be set by the row, and
    // destroyBySwingAttack stays at its default. Coral, Starfish and Seashell still use the herbs'
    // placement rule.
    kinds.Add<HerbTileSettings>(Coral, Standing(DigStone, {228, 213, 173}).With(TileBody::Open));
    kinds.Add<HerbTileSettings>(Starfish, Standing(DigStone, {228, 213, 173}).With(TileBody::Open));
    kinds.Add<HerbTileSettings>(Seashell, Standing(DigStone, {228, 213, 173}).With(TileBody::Open));
    // Hanging leaves the Occupying body in place, unlike Herb, so Fragile is all that vines share
    // with the herbs beyond Passable and the need for support.
    kinds.Add(Vines, Hanging(DigGrass, {23, 177, 76}).DropsNothing().Fragile());
    // Needs TorchTileSettings for building as well as for the check, since its BuildBlock writes
    // the decor id that tells which side holds the torch.
    kinds.Add<TorchTileSettings>(
        Torch, Passable(DigWood, {253, 221, 3}).With(Pivot::Bottom).With(BuildManagerType::Torch).Glows(100));
    // Submesh::Tiles replaces the NonColliders submesh that Passable chose, while the Occupying
    // body and the transparency remain.
    kinds.Add(Cobweb, Passable(DigGrass, {192, 202, 203}).JoinsNeighbours().With(Submesh::Tiles).Fragile());
    kinds.Add(Book, Passable(DigWood, {170, 48, 114}).With(Pivot::Bottom).NeedsGround());
    // The crafting station belongs to the placed bottle. NeedsGround is a trait beside the class's
    // own rule, which accepts just the listed supports.
    kinds.Add<PlacedBottleTileSettings>(
        Bottle,
        Passable(DigGlass, {133, 213, 247}).With(Pivot::Bottom).NeedsGround().With(CraftingStation::PlacedBottle));
    // These ornaments fill one cell, so they come from Standing and need no Cells call or
    // BigTileSettings.
    kinds.Add({{Decos1x1_1, Decos1x1_6},
               {DirtDecos1x1_1, DirtDecos1x1_6},
               {WebDecos1x1_1, WebDecos1x1_6},
               {BattlefieldDecos1x1_1, BattlefieldDecos1x1_10}},
              Standing(DigStone, StoneDecoration).DropsNothing());
    kinds.Add({{SnowGroundDecos1x1_1, SnowGroundDecos1x1_12}}, Standing(DigIce, IceDecoration).DropsNothing());
    kinds.Add({{SmallStoneStalactites_1, SmallStoneStalactites_3},
               {SmallSandstoneStalactites_1, SmallSandstoneStalactites_3},
               {SmallMarbleStalactites_1, SmallMarbleStalactites_3},
               {SmallGraniteStalactites_1, SmallGraniteStalactites_3}},
              Passable(DigStone, StoneDecoration).DropsNothing().NeedsGround().NeedsSupport());
    kinds.Add({{SmallSnowStalactites_1, SmallSnowStalactites_3}},
              Passable(DigIce, IceDecoration).DropsNothing().NeedsGround().NeedsSupport());
    // Standing clears canLevitate, which concerns losing support later; NeedsGround sets
    // needColliderUnder, which concerns where the tile can be built. The two are independent, so
    // the row adds the second.
    kinds.Add({{SmallStoneStalagmites_1, SmallStoneStalagmites_3},
               {SmallSandstoneStalagmites_1, SmallSandstoneStalagmites_3},
               {SmallMarbleStalagmites_1, SmallMarbleStalagmites_3},
               {SmallGraniteStalagmites_1, SmallGraniteStalagmites_3}},
              Standing(DigStone, StoneDecoration).DropsNothing().NeedsGround());
}

} // namespace

// The fill must come first: an id that no row names then leads to _default and not to an unset
// pointer, and run later it would wipe the rows. The order of the six calls matters only if an id
// were registered twice, in which case the later row wins.
TileKinds::TileKinds()
{
    _byId.fill(&_default);
    AddEmptinessAndLiquids(*this);
    AddTerrain(*this);
    AddMaterials(*this);
    AddWalls(*this);
    AddObjects(*this);
    AddPlants(*this);
}

// Takes ownership of the settings and points the slots of the given ranges at them. A slot that
// already had a kind is overwritten without notice, and the earlier object stays in _kinds. An
// empty list would store the object with no id leading to it.
void TileKinds::Register(std::initializer_list<IdRange> ids, std::unique_ptr<TileSettings> kind)
{
    for (const IdRange& range : ids) {
        // Both ends belong to the range, so a lone id, with first equal to last, fills one slot,
        // and a last below first fills none. Counting in size_t lets id step past the last value
        // without wrapping in a narrower enum type. The at call throws std::out_of_range for an id
        // beyond the table.
        for (auto id = static_cast<std::size_t>(range.first); id <= static_cast<std::size_t>(range.last); ++id)
            _byId.at(id) = kind.get();
    }
    // Has to follow the loop, because the move leaves kind empty and get would then return null.
    // The stored pointers stay valid when the vector grows, since growing moves the unique_ptr and
    // not the object it owns.
    _kinds.push_back(std::move(kind));
}

} // namespace Quorvale
