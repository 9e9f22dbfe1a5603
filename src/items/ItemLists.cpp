/*
 * Turns four hand-written id lists into two kinds of answer. The group getters clone one catalogue
 * item per listed id on each call, so an id listed twice gives two items. AllItemIds joins the
 * lists into one sequence instead, in the order furniture, tools, walls, tiles, with further ids
 * placed behind chosen anchors. Editing a list therefore changes both its group and the joined
 * sequence.
 */
#include "items/ItemLists.h"

#include "catalogue/ItemSet.h"

#include <algorithm>
#include <string>

namespace Quorvale {

namespace {

using enum ItemId;

// clang-format off
constexpr ItemId MainTiles[] = {
    Dirt, GreenGrassBlock, SnowGrassBlock, JungleGrassBlock, Stone, Granite, Sand, Sandstone, HardenedSand, Clay, Mud,
    Snow, Ice, PumpkinBlock, Sunflower, PumpkinBlock, CopperOre, IronOre, SilverOre, GoldOre, PlatinumOre, ObsidianOre,
    Amethyst, Topaz, Sapphire, Emerald, Ruby, Diamond, Torch, GrayBrick, RedBrick, SandstoneBrick, SnowBrick, IceBrick,
    MudstoneBrick, Glass, Blinkroot, Daybloom, Fireblossom, Moonglow, Shiverthorn, Waterleaf, JungleRose, Mushroom,
    GreenGrass, LeafBlock, Vines, Pot_forest_2, BlueBrick, Hellstone, AshBlock, HellstoneBrick, SiltBlock, WoodenBeam,
    CopperBrick, SilverBrick, GoldBrick, PlatinumBrick, ObsidianBrick, Chain, Cobweb, Wood, Bottle,
};

constexpr ItemId WallTiles[] = {
    DirtWall, GrassWall, StoneWall, WoodWall, GraniteWall, MarbleWall, GlassWall, PumpkinWall, SandstoneBrickWall,
    CopperBrickWall, SilverBrickWall, GoldBrickWall, PlatinumBrickWall, ObsidianBrickWall, SnowBrickWall, IceBrickWall,
    GrayBrickWall, RedBrickWall, PlankedWall, LivingWoodWall, FlowerWall, JungleWall, MudstoneBrickWall, BlueBrickWall,
    GreenBrickWall, PinkBrickWall, BlueSlabWall, GreenSlabWall, PinkSlabWall, BlueTiledWall, GreenTiledWall,
    PinkTiledWall, SnowWall, CaveWall, SandstoneWall, MudWall, RocksWall, SpiderWall, HardenedSandWall,
    HellstoneBrickWall,
};

// ListAllItems looks for LesserHealingPotion, WoodenArrow and PlatinumHammer from this list to
// place further ids behind them, so those three must stay.
constexpr ItemId Tools[] = {
    SnowballCannon, Bucket, WaterBucket, LavaBucket, WoodenSpear, WoodenBoomerang, LesserHealingPotion, Shuriken,
    ThrowingKnife, WoodenArrow, Snowball, Fat, Torch, WoodenHammer, CopperHammer, IronHammer, SilverHammer, GoldHammer,
    PlatinumHammer, CopperPickaxe, IronPickaxe, SilverPickaxe, GoldPickaxe, PlatinumPickaxe, WoodenSword,
    CopperBroadsword, IronBroadsword, SilverBroadsword, GoldBroadsword, PlatinumBroadsword, WoodenShortsword,
    CopperShortSword, IronShortSword, SilverShortSword, GoldShortSword, PlatinumShortSword, CopperBow, IronBow,
    SilverBow, GoldBow, PlatinumBow, WoodenBow, WoodenHelmet, WoodenChestplate, WoodenBoots, CopperHelmet,
    CopperChestplate, CopperBoots, IronHelmet, IronChestplate, IronBoots, SilverHelmet, SilverChestplate, SilverBoots,
    GoldHelmet, GoldChestplate, GoldBoots, PlatinumHelmet, PlatinumChestplate, PlatinumBoots, MoveSpeedBootsCommon,
    RegenerationRingCommon, DefenceRingCommon, AttackRingCommon, DoubleJumpRingCommon, Umbrella, InvisibleRingCommon,
};

constexpr ItemId FurnitureTiles[] = {
    Workbench, Furnace, WoodenDoorClosed, Chest_forest_1, Bed, IronAnvil, Sawmill, Loom, Statue, Banner, WoodenChair,
    WoodenTable, WoodenPlatform, CopperChandelier, WoodenPlatform, Campfire, Bookcase, GrandfatherClock, Book,
};
// clang-format on

std::vector<ItemPtr> OneOfEach(std::span<const ItemId> ids)
{
    std::vector<ItemPtr> items;
    for (ItemId id : ids) {
        // Ids for which the catalogue gives no clone are left out, so the result can be shorter
        // than the list.
        if (auto item = ItemSet::GetItemClone(id))
            items.push_back(std::move(item));
    }
    return items;
}

std::vector<ItemId> ListAllItems()
{
    std::vector<ItemId> ids;
    // Keeps the source order; with the default empty exception list every id passes.
    auto append = [&](std::span<const ItemId> more, std::initializer_list<ItemId> except = {}) {
        std::ranges::copy_if(more, std::back_inserter(ids),
                             [&](ItemId id) { return std::ranges::count(except, id) == 0; });
    };
    // The anchor must already be in ids: a failed search gives the end, and one past that is no
    // valid place to insert. The first occurrence is used, and the new ids keep their given order.
    auto insertAfter = [&](ItemId anchor, std::initializer_list<ItemId> more) {
        ids.insert(std::ranges::find(ids, anchor) + 1, more);
    };

    append(FurnitureTiles);
    // Runs while only furniture is in ids. The furniture group itself still offers
    // WoodenDoorClosed.
    std::ranges::replace(ids, WoodenDoorClosed, WoodenDoorOpened);

    append(Tools);
    insertAfter(LesserHealingPotion, {HealingPotion});
    insertAfter(WoodenArrow, {PlatinumArrow, CopperArrow, GoldArrow, IronArrow, SilverArrow});
    insertAfter(PlatinumHammer, {WoodenSpear, CopperSpear, IronSpear, SilverSpear, GoldSpear, PlatinumSpear});
    ids.push_back(HealthRingCommon);
    // Starts at the second tier, because the ids ending in Common are already in the list through
    // Tools and the line above.
    for (Rarity tier : EnumValues<Rarity>().subspan(1)) {
        // Each family is a fresh string, so append builds one id name, in the way that
        // MoveSpeedBoots and Common make MoveSpeedBootsCommon. The parsed result is unwrapped
        // untested, so every family needs an ItemId for each tier visited here.
        for (std::string family : {"MoveSpeedBoots", "RegenerationRing", "DefenceRing", "AttackRing", "DoubleJumpRing",
                                   "InvisibleRing", "HealthRing"})
            ids.push_back(ParseEnum<ItemId>(family.append(EnumName(tier))).value());
    }

    append(WallTiles, {LivingWoodWall});
    // Torch is left out because Tools has already brought it. This must come before the next line,
    // whose anchor GreenGrass is in MainTiles.
    append(MainTiles, {Torch, Pot_forest_2});
    insertAfter(GreenGrass, {LivingWood});
    ids.insert(ids.end(),
               {ObsidianSkinPotion, GoldenCoin, IronBar, CrystalHeart, RecallPotion, Rope, SpiritInBottle, WyvernEgg});
    return ids;
}

} // namespace

std::span<const ItemId> ItemLists::AllItemIds()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<ItemId> ids = ListAllItems();
    return ids;
}

std::vector<ItemPtr> ItemLists::GetMainTiles()
{
    return OneOfEach(MainTiles);
}

std::vector<ItemPtr> ItemLists::GetWallTiles()
{
    return OneOfEach(WallTiles);
}

std::vector<ItemPtr> ItemLists::GetTools()
{
    return OneOfEach(Tools);
}

std::vector<ItemPtr> ItemLists::GetFurniture()
{
    return OneOfEach(FurnitureTiles);
}

} // namespace Quorvale
