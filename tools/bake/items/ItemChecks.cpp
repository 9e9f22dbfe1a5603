/*
 * Loads the item tables into ItemSet, then looks up there every item that the rest of the content
 * names. Along the way the checks of tiles, loot, creatures and the shop gather one set of the
 * items a player can come by. The recipes are tried last against that set, so each source has to
 * be added before them. A failed lookup throws, which ends the whole check at the first problem.
 */
#include "bake/items/ItemChecks.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "catalogue/ItemTable.h"
#include "catalogue/TileSettingsSet.h"
#include "catalogue/tiles/PotTileSettings.h"
#include "core/IFrameEvents.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "items/ItemLists.h"
#include "items/ShopSorter.h"
#include "items/crafting/Recipe.h"
#include "items/tile_entities/ChestLoot.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Quorvale::Bake {

namespace {

using Engine::CsvTable;
using IdSet = std::set<ItemId>;
using enum ItemId;

// The tiles that recipes count on finding in every world.
constexpr ItemId WildTiles[] = {Dirt,      Stone,       Sand,          Clay,    Mud,         Snow,        Ice,
                                Granite,   Marble,      WoodTreeBlock, Pumpkin, Mushroom,    Cobweb,      Book,
                                CopperOre, IronOre,     SilverOre,     GoldOre, PlatinumOre, ObsidianOre, AmethystOre,
                                TopazOre,  SapphireOre, EmeraldOre,    RubyOre, DiamondOre};

std::string ReadFile(const Path& path)
{
    auto text = Engine::Files::ReadText(path);
    if (!text)
        throw std::runtime_error(path.string() + " is missing");
    return std::move(*text);
}

void CheckRow(const Item& item, const CsvTable::Row& row)
{
    const ItemProperties& properties = item.Properties();
    // Only pickaxes and hammers need power; other tools may leave it at 0.
    const bool digs = EnumHelper::IsAnyOf(properties.tool.toolType, ToolType::Pickaxe, ToolType::Hammer);
    if (item.GetItemId() == Air || item.GetItemId() == TestPickaxe)
        row.Fail("this id cannot have a row");
    if (item.MaxStackCount() < 1)
        row.Fail("maxStackCount must be above 0");
    if (item.BuyPrice() < 0)
        row.Fail("price must not be negative");
    if (properties.useTime <= 0)
        row.Fail("useTime must be above 0");
    if (digs && properties.tool.power <= 0)
        row.Fail("power must be above 0");
    if (properties.weapon.weaponType == WeaponType::Spear && properties.weapon.velocity <= 0)
        row.Fail("a spear's velocity must be above 0");
    if (properties.projectile.projectileType != ProjectileType::None && properties.projectile.velocity <= 0)
        row.Fail("velocity must be above 0");
    if (properties.accessory.chaseRangeMultiplier <= 0)
        row.Fail("chaseRange must be above 0");
}

// Throws unless the item has a row and stacks to at least `stackOf`. The user's name goes into the
// message, so that the content at fault can be found.
void Require(ItemId id, std::string_view user, int stackOf = 1)
{
    const ConstItemPtr item = ItemSet::GetItem(id);
    if (!item)
        throw std::runtime_error(fmt::format("{} needs {}, which has no row in the item tables", user, id));
    if (item->MaxStackCount() < stackOf)
        throw std::runtime_error(fmt::format("{} needs {} to have a maxStackCount of at least {}", user, id, stackOf));
}

// Checks both ways: each row of the sheet has a name and an id not seen before, and each loaded
// item has a row. ItemSet must be filled first, or the second half would have nothing to compare.
void CheckNames(const Path& sheet)
{
    const CsvTable csv(ReadFile(sheet), sheet.string());
    IdSet named;
    for (const auto& row : csv.Rows()) {
        if (row.String("Name").empty() || !named.insert(row.Enum<ItemId>("Id")).second)
            row.Fail("an item needs exactly one name");
    }
    for (const ConstItemPtr& item : ItemSet::Items()) {
        if (!named.contains(item->GetItemId()))
            throw std::runtime_error(fmt::format("{} has no row for {}", sheet.string(), item->GetItemId()));
    }
}

// A roll that fills a whole stack would fall as single items.
void RequireLoot(const LootItem& loot, std::string_view user, IdSet& obtainable)
{
    // A roll of up to 5 needs a maxStackCount of at least 6. A roll of 1 asks for no more than 1,
    // so that items which do not stack can still be loot.
    Require(loot.itemId, user, loot.maxCount > 1 ? loot.maxCount + 1 : 1);
    obtainable.insert(loot.itemId);
}

void CheckTileDrops(IdSet& obtainable)
{
    // Tiles share their ids with items, so going through all the item ids reaches each tile's
    // settings.
    for (ItemId id : EnumValues<ItemId>()) {
        const TileSettings& kind = TileSettingsSet::GetTileSettings(id);
        const TileDrop& drop = kind.GetTileDrop();
        // A tile that cannot be dug drops nothing that needs checking. Pots are passed over too,
        // as their loot is checked by layer in CheckPotsAndChests.
        const bool canBeDug = kind.SoundDuringDigging() != SoundType::None && kind.IsDestroyable();
        if (!canBeDug || drop.kind == TileDrop::Kind::Nothing || dynamic_cast<const PotTileSettings*>(&kind))
            continue;
        const ItemId dropped = drop.kind == TileDrop::Kind::Itself ? id : drop.itemId;
        Require(dropped, fmt::format("The tile {}", id));
        // Every drop must exist, but only those of wild tiles count as obtainable. Otherwise a
        // crafted tile that drops itself would vouch for itself, and its recipe would no longer be
        // put to the test.
        if (std::ranges::count(WildTiles, id) > 0)
            obtainable.insert(dropped);
    }
}

void CheckPotsAndChests(IdSet& obtainable)
{
    for (WorldLayer layer :
         {WorldLayer::Surface, WorldLayer::Underground, WorldLayer::Caverns, WorldLayer::Underworld}) {
        for (const LootItem& loot : PotTileSettings::LootAt(layer).lootItems)
            RequireLoot(loot, "A pot", obtainable);
        for (const LootData& table : {ChestLoot::CommonAt(layer), ChestLoot::RareAt(layer)}) {
            for (const LootItem& loot : table.lootItems)
                RequireLoot(loot, "A chest", obtainable);
        }
    }
}

void CheckCreatures(const Path& folder, IdSet& obtainable)
{
    for (const Path& file : Engine::Files::List(folder)) {
        const auto settings = Engine::Json::Parse(ReadFile(file), file.string());
        for (const auto& loot : settings["Loot"]["LootItems"].Elements())
            RequireLoot({.itemId = loot["ItemId"].AsEnum<ItemId>(), .maxCount = loot["MaxCount"].AsInt()},
                        file.string(), obtainable);
        for (const char* key : {"Ammo", "Weapon"}) {
            // What a creature holds must have a row, but is not added to the obtainable items:
            // only its loot reaches the player. Air stands for nothing held.
            if (const auto held = settings["Attack"][key].AsEnum<ItemId>(); held != Air)
                Require(held, file.string());
        }
    }
}

void CheckShop(IdSet& obtainable)
{
    auto groups = ShopSorter::RotationGroups();
    groups.push_back(ShopSorter::GetPotions());
    // The potions are checked as one more group after the rotating ones, and the message counts
    // groups from 1.
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index].empty())
            throw std::runtime_error(fmt::format("No item with a price is left for the shop's group {}", index + 1));
        for (const ConstItemPtr& item : groups[index])
            obtainable.insert(item->GetItemId());
    }
    Require(Torch, "The shop");
}

// Takes its own copy of the set, since each recipe that can be crafted adds its result. Amounts do
// not matter here: an item that can be had at all counts as enough for any recipe.
void CheckRecipes(IdSet obtainable)
{
    std::vector<Recipe> waiting = MakeRecipeBook();
    for (const Recipe& recipe : waiting) {
        const std::string user = fmt::format("The recipe for {}", recipe.resultItem.itemId);
        Require(recipe.resultItem.itemId, user, recipe.resultItem.count);
        for (const RecipeItem& component : recipe.inputItems)
            Require(component.itemId, user);
    }

    // A station counts as reachable once some obtainable item is a tile that provides it, so a
    // station's own recipe may have to be crafted first.
    const auto hasStation = [&](CraftingStation station) {
        return station == CraftingStation::ByHand || std::ranges::any_of(obtainable, [&](ItemId id) {
                   return TileSettingsSet::GetTileSettings(id).GetCraftingStation() == station;
               });
    };
    const auto canCraft = [&](const Recipe& recipe) {
        return hasStation(recipe.craftingStation) &&
               std::ranges::all_of(recipe.inputItems,
                                   [&](const RecipeItem& component) { return obtainable.contains(component.itemId); });
    };
    // Each round crafts one recipe and searches again from the start, as the new item may unlock
    // an earlier one. If the first recipe needs a plank and the second makes planks from wood,
    // round one takes the second and round two the first. The loop ends because a round either
    // removes a recipe or throws.
    while (!waiting.empty()) {
        const auto next = std::ranges::find_if(waiting, canCraft);
        // Names the first recipe still waiting, which may itself be held up by another one further
        // down.
        if (next == waiting.end())
            throw std::runtime_error(
                fmt::format("The recipe for {} can never be crafted", waiting.front().resultItem.itemId));
        obtainable.insert(next->resultItem.itemId);
        waiting.erase(next);
    }
}

} // namespace

void LoadItemTables(const Path& folder)
{
    const auto fileOf = [&](std::string_view name) { return folder / (std::string(name) + ".csv"); };
    // Shared by all the tables, so an id that appears in two different tables is refused as well.
    IdSet seen;
    for (const ItemTable& table : ItemTable::All()) {
        const CsvTable csv(ReadFile(fileOf(table.name)), fileOf(table.name).string());
        for (const auto& row : csv.Rows()) {
            const ItemPtr item = table.ReadItem(row, IFrameEvents::TicksInSecond());
            CheckRow(*item, row);
            if (!seen.insert(item->GetItemId()).second)
                row.Fail(row.String("id") + " already has a row");
        }
    }
    // Reads the files a second time, after the loop above has gone through every row, so that
    // ItemSet is filled last.
    ItemSet::LoadItems([&](std::string_view name) { return ReadFile(fileOf(name)); }, IFrameEvents::TicksInSecond());
}

void CheckItems(const Context& context)
{
    LoadItemTables(context.content / "items");
    CheckNames(context.content / "localization/ItemsLocalizationEnglish.csv");
    for (ItemId id : ItemLists::AllItemIds())
        Require(id, "The developer's backpack panel");
    for (ItemId id : {OnFire, Burning, ManaRegeneration, CozyFire})
        Require(id, "An effect");

    IdSet obtainable;
    CheckTileDrops(obtainable);
    CheckPotsAndChests(obtainable);
    CheckCreatures(context.content / "settings", obtainable);
    CheckShop(obtainable);
    // Must stay last: a source added after this would be missing when the recipes are tried.
    CheckRecipes(std::move(obtainable));
}

} // namespace Quorvale::Bake
