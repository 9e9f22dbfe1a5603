/*
 * Builds the whole recipe list in one pass: MakeRecipeBook hands one RecipeBook to each group's
 * function in turn and takes the finished vector out at the end. At sets the station that the
 * following Add calls use, and Add numbers a recipe by its place in the list. The order of the
 * calls therefore fixes the ids: a recipe put in the middle moves the id of every recipe after it.
 * Walls, rings and metal gear are made in loops that find their item ids by name.
 */
#include "items/crafting/Recipe.h"

#include "catalogue/ids/ItemEnums.h"

#include <array>
#include <string>

namespace Quorvale {

namespace {

using enum ItemId;

class RecipeBook final {
public:
    // Holds for every later Add until the next call, so a group must call it before its first Add,
    // or its recipes land at the station of the group before.
    void At(CraftingStation station) { _station = station; }

    void Add(RecipeItem result, std::vector<RecipeItem> components)
    {
        // The size is read before the push, so the id is the index that the recipe gets. The five
        // recipes made by hand take 0 to 4, and WoodenSword, the first of the workbench, gets 5.
        recipes.push_back({static_cast<int>(recipes.size()), _station, std::move(components), result});
    }

    std::vector<Recipe> recipes;

private:
    CraftingStation _station = CraftingStation::None;
};

RecipeItem AnyWood(int count)
{
    // The third value sets useSameComponents, which a plain {Wood, 10} leaves false.
    return {Wood, count, true};
}

// The members of a family of gear are named alike: "Iron" and "Pickaxe", or "AttackRing" and "Epic".
ItemId Named(std::string_view first, std::string_view second)
{
    // The two parts must join into the name of an ItemId, because the result is unwrapped without
    // a check. A new member of a family needs its enum entry first.
    return ParseEnum<ItemId>(std::string(first).append(second)).value();
}

void AddByHand(RecipeBook& book)
{
    book.At(CraftingStation::ByHand);
    book.Add({Workbench}, {{Wood, 10}});
    book.Add({Snowball, 10}, {{Snow, 1}});
    book.Add({WoodenPlatform, 2}, {{Wood, 1}});
    book.Add({Torch, 3}, {AnyWood(1), {Fat, 1}});
    book.Add({Campfire}, {AnyWood(10), {Torch, 5}});
}

void AddWorkbench(RecipeBook& book)
{
    book.At(CraftingStation::Workbench);
    book.Add({WoodenSword}, {{Wood, 10}});
    book.Add({WoodenSpear}, {{Wood, 12}});
    book.Add({WoodenShortsword}, {{Wood, 7}});
    book.Add({WoodenPickaxe}, {{Wood, 12}});
    book.Add({WoodenHammer}, {{Wood, 8}});
    book.Add({WoodenBow}, {{Wood, 10}});
    book.Add({WoodenHelmet}, {{Wood, 20}});
    book.Add({WoodenChestplate}, {{Wood, 30}});
    book.Add({WoodenBoots}, {{Wood, 25}});
    book.Add({WoodenArrow, 25}, {AnyWood(1), {Stone, 1}});
    book.Add({WoodenDoorOpened}, {{Wood, 6}});
    book.Add({WoodenChair}, {{Wood, 4}});
    book.Add({Chest_forest_1}, {{Wood, 8}, {IronBar, 2}});
    book.Add({WoodenTable}, {{Wood, 8}});
    book.Add({Furnace}, {{Stone, 20}, AnyWood(4), {Torch, 3}});
    book.Add({SnowBrick}, {{Snow, 2}});
    book.Add({IceBrick}, {{Ice, 2}});
    book.Add({IronAnvil}, {{IronBar, 5}});

    for (ItemId block :
         {Dirt, Stone, Wood, Granite, Marble, PumpkinBlock, Glass, SandstoneBrick, CopperBrick, SilverBrick, GoldBrick,
          PlatinumBrick, ObsidianBrick, SnowBrick, IceBrick, GrayBrick, RedBrick, MudstoneBrick}) {
        // Stone gives StoneWall, but PumpkinBlock would give PumpkinBlockWall, so its wall is
        // picked by hand.
        const ItemId wall = block == PumpkinBlock ? PumpkinWall : Named(EnumName(block), "Wall");
        // One block makes four walls and four walls make the block again, so a round trip gains
        // nothing. The two counts must change together: with 8 walls here, one block would come
        // back as two.
        book.Add({wall, 4}, {{block, 1}});
        book.Add({block}, {{wall, 4}});
    }
    book.Add({Sawmill}, {AnyWood(10), {IronBar, 2}, {Chain, 1}});
}

void AddFurnace(RecipeBook& book)
{
    book.At(CraftingStation::Furnace);
    book.Add({CopperBar}, {{CopperOre, 3}});
    book.Add({IronBar}, {{IronOre, 3}});
    book.Add({SilverBar}, {{SilverOre, 4}});
    book.Add({GoldBar}, {{GoldOre, 4}});
    book.Add({PlatinumBar}, {{PlatinumOre, 4}});
    book.Add({CopperBrick}, {{CopperOre, 1}, {Stone, 1}});
    book.Add({SilverBrick}, {{SilverOre, 1}, {Stone, 1}});
    book.Add({GoldBrick}, {{GoldOre, 1}, {Stone, 1}});
    book.Add({PlatinumBrick}, {{PlatinumOre, 1}, {Stone, 1}});
    book.Add({ObsidianBrick}, {{ObsidianOre, 2}});
    book.Add({GrayBrick}, {{Stone, 2}});
    book.Add({MudstoneBrick}, {{Stone, 1}, {Mud, 1}});
    // Order matters among furnace recipes that share an input, as CraftManager::GetCookedItem goes
    // by the first that takes it: for sand that is Glass, ahead of SandstoneBrick.
    book.Add({Glass}, {{Sand, 2}});
    book.Add({SandstoneBrick}, {{Sand, 2}});
    book.Add({RedBrick}, {{Clay, 2}});
    book.Add({Bottle, 2}, {{Glass, 1}});

    constexpr std::pair<std::string_view, ItemId> Rings[] = {
        {"RegenerationRing", Sapphire}, {"DefenceRing", Topaz},       {"AttackRing", Emerald},
        {"HealthRing", Ruby},           {"DoubleJumpRing", Amethyst}, {"InvisibleRing", Diamond},
    };
    // Indexed by the number of the rarity, so the tier with value 2 costs 100 gems. A rarity
    // without an entry here makes at() throw while the book is built.
    constexpr std::array GemsByRarity = {10, 30, 100, 200, 400, 1000};
    for (auto [ring, gem] : Rings) {
        for (Rarity tier : EnumValues<Rarity>())
            book.Add({Named(ring, EnumName(tier))}, {{gem, GemsByRarity.at(static_cast<std::size_t>(tier))}});
    }
}

void AddAnvil(RecipeBook& book)
{
    // Only armour costs differ between the metals; tools and weapons cost the same number of bars
    // in each, and those numbers stand in the loop.
    struct Metal {
        std::string_view name;
        int helmetBars;
        int chestplateBars;
        int bootsBars;
    };
    constexpr Metal Metals[] = {
        {"Copper", 15, 25, 20}, {"Iron", 20, 30, 25},     {"Silver", 20, 30, 25},
        {"Gold", 25, 35, 30},   {"Platinum", 25, 35, 30},
    };

    book.At(CraftingStation::Anvil);
    book.Add({Chain, 10}, {{IronBar, 1}});
    book.Add({Bucket}, {{IronBar, 3}});
    book.Add({CopperChandelier}, {{Torch, 4}, {CopperBar, 4}, {Chain, 1}});
    for (const Metal& metal : Metals) {
        const ItemId bar = Named(metal.name, "Bar");
        book.Add({Named(metal.name, "Pickaxe")}, {AnyWood(4), {bar, 12}});
        book.Add({Named(metal.name, "Hammer")}, {AnyWood(3), {bar, 10}});
        book.Add({Named(metal.name, "Broadsword")}, {{bar, 8}});
        book.Add({Named(metal.name, "ShortSword")}, {{bar, 7}});
        book.Add({Named(metal.name, "Spear")}, {{bar, 12}});
        book.Add({Named(metal.name, "Bow")}, {{bar, 7}});
        book.Add({Named(metal.name, "Arrow"), 25}, {{bar, 1}, AnyWood(1)});
    }
    // A second loop keeps the armour of all metals behind all their tools and weapons. Joining the
    // loops would renumber the recipes.
    for (const Metal& metal : Metals) {
        const ItemId bar = Named(metal.name, "Bar");
        book.Add({Named(metal.name, "Helmet")}, {{bar, metal.helmetBars}});
        book.Add({Named(metal.name, "Chestplate")}, {{bar, metal.chestplateBars}});
        book.Add({Named(metal.name, "Boots")}, {{bar, metal.bootsBars}});
    }
}

void AddSmallStations(RecipeBook& book)
{
    book.At(CraftingStation::Sawmill);
    book.Add({Loom}, {{Wood, 12}});
    book.Add({Bookcase}, {{Wood, 20}, {Book, 10}});
    book.Add({GrandfatherClock}, {{Wood, 10}, {Glass, 6}, {IronBar, 3}});
    book.Add({WoodenBeam, 2}, {{Wood, 1}});
    book.Add({PlankedWall, 4}, {{Wood, 1}, {Stone, 1}});
    book.Add({Bed}, {{Wood, 15}, {Silk, 5}});

    book.At(CraftingStation::Loom);
    book.Add({Silk}, {{Cobweb, 7}});
    book.Add({Banner}, {{Silk, 3}});

    book.At(CraftingStation::PlacedBottle);
    book.Add({LesserHealingPotion, 2}, {{Mushroom, 1}, {Fat, 2}, {Bottle, 2}});
    // Takes exactly one batch of the recipe above, so a HealingPotion made from scratch costs 2
    // Mushroom, 2 Fat and 2 Bottle.
    book.Add({HealingPotion}, {{Mushroom, 1}, {LesserHealingPotion, 2}});
}

} // namespace

std::vector<Recipe> MakeRecipeBook()
{
    RecipeBook book;
    AddByHand(book);
    AddWorkbench(book);
    AddFurnace(book);
    AddAnvil(book);
    AddSmallStations(book);
    // A member of a local is not moved out by itself; without the move the whole list would be
    // copied.
    return std::move(book.recipes);
}

} // namespace Quorvale
