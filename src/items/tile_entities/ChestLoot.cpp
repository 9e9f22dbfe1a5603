/*
 * Builds a chest's contents from two tables chosen by depth. Common goods come from a matrix of
 * items by layers, where each filled entry becomes a loot row with its own probability; rare finds
 * come from a plain list per layer, of which one entry is drawn. Roll handles the common goods
 * first and then appends the rare find to the same vector. Outside the four layers from surface to
 * underworld both tables are empty, and no rare find is added.
 */
#include "items/tile_entities/ChestLoot.h"

#include "catalogue/ItemSet.h"
#include "core/RandomManager.h"

#include <array>

namespace Quorvale::ChestLoot {
namespace {

using enum ItemId;

struct Chance {
    int minCount = 0;
    int maxCount = 0;
    float probability = 0;
};

struct CommonRow {
    ItemId itemId;
    // Indexed by distance from WorldLayer::Surface, so the columns have to follow the order of the
    // enumerators.
    std::array<Chance, 4> byDepth; // surface, underground, caverns, underworld; empty where it is never found
};

constexpr CommonRow CommonRows[] = {
    {CopperOre, {{{3, 10, 0.5f}, {}, {}, {}}}},
    {IronOre, {{{3, 10, 0.5f}, {}, {}, {}}}},
    {CopperBar, {{{}, {3, 10, 0.5f}, {3, 10, 0.5f}, {}}}},
    {IronBar, {{{}, {3, 10, 0.5f}, {3, 10, 0.5f}, {}}}},
    {SilverBar, {{{}, {}, {}, {3, 10, 0.5f}}}},
    {GoldBar, {{{}, {}, {}, {3, 10, 0.5f}}}},
    {PlatinumBar, {{{}, {}, {}, {3, 10, 0.5f}}}},
    {Rope, {{{50, 100, 0.5f}, {50, 100, 0.33f}, {}, {}}}},
    {WoodenArrow, {{{10, 25, 0.67f}, {25, 50, 0.67f}, {25, 50, 0.67f}, {25, 50, 0.67f}}}},
    {Shuriken, {{{3, 10, 0.67f}, {3, 10, 0.67f}, {10, 20, 0.67f}, {10, 20, 0.67f}}}},
    {ThrowingKnife, {{{3, 7, 0.67f}, {3, 7, 0.67f}, {8, 16, 0.67f}, {8, 16, 0.67f}}}},
    {LesserHealingPotion, {{{3, 5, 0.5f}, {3, 5, 0.5f}, {5, 10, 0.5f}, {5, 10, 0.5f}}}},
    {Torch, {{{10, 20, 0.5f}, {10, 20, 0.5f}, {20, 40, 0.5f}, {20, 40, 0.5f}}}},
    {Bottle, {{{10, 20, 0.5f}, {10, 20, 0.5f}, {10, 20, 0.5f}, {10, 20, 0.5f}}}},
    {RecallPotion, {{{1, 1, 0.5f}, {1, 1, 0.6f}, {1, 1, 0.7f}, {1, 1, 0.8f}}}},
    {GoldenCoin, {{{100, 290, 0.5f}, {500, 890, 0.5f}, {1000, 2000, 0.5f}, {}}}},
};

} // namespace

LootData CommonAt(WorldLayer layer)
{
    LootData loot;
    // Keeps the index below within the four columns.
    if (layer < WorldLayer::Surface || layer > WorldLayer::Underworld)
        return loot;
    for (const CommonRow& row : CommonRows) {
        // Underground gives 1, for example, so Rope takes {50, 100, 0.33} there; Caverns gives 2,
        // where its entry is empty and the row is skipped.
        const Chance& chance = row.byDepth[static_cast<int>(layer) - static_cast<int>(WorldLayer::Surface)];
        if (chance.probability > 0)
            loot.lootItems.push_back(
                {row.itemId, LootType::Common, chance.minCount, chance.maxCount, chance.probability});
    }
    return loot;
}

namespace {

LootData RareRows(std::initializer_list<ItemId> ids)
{
    LootData loot;
    for (const ItemId id : ids)
        loot.lootItems.push_back({id, LootType::Common, 1, 1, 0.1f});
    return loot;
}

} // namespace

LootData RareAt(WorldLayer layer)
{
    // As one entry is drawn evenly, the length of a list sets the odds: an item is 1 in 9 on the
    // surface, 1 in 11 underground and in the caverns, and 1 in 10 in the underworld.
    switch (layer) {
    case WorldLayer::Surface:
        return RareRows({WoodenSpear, WoodenBoomerang, Bed, IronAnvil, SnowballCannon, CopperBow, CopperChestplate,
                         CopperHelmet, CopperBoots});
    case WorldLayer::Underground:
        return RareRows({IronSpear, WoodenBoomerang, Bed, SnowballCannon, IronBroadsword, IronShortSword, IronHammer,
                         IronBow, IronChestplate, IronHelmet, IronBoots});
    case WorldLayer::Caverns:
        return RareRows({SilverSpear, WoodenBoomerang, Bed, SnowballCannon, SilverBroadsword, SilverShortSword,
                         SilverHammer, SilverBow, SilverChestplate, SilverHelmet, SilverBoots});
    case WorldLayer::Underworld:
        return RareRows({GoldSpear, WoodenBoomerang, SnowballCannon, GoldBroadsword, GoldShortSword, GoldHammer,
                         GoldBow, GoldChestplate, GoldHelmet, GoldBoots});
    default: return {};
    }
}

// The row's probability is not consulted, and its count may be more than a stack.
void GetRareLoot(const LootData& lootData, std::vector<ItemPtr>& items)
{
    if (lootData.lootItems.empty())
        return;
    const LootItem& row = lootData.lootItems[RandomManager::Next(0, static_cast<int>(lootData.lootItems.size()))];
    // Next leaves out its upper bound, hence the + 1: a range of 3 to 10 becomes Next(3, 11).
    const int count = RandomManager::Next(row.minCount, row.maxCount + 1);
    // The count is set on a clone, so it belongs to this chest's item alone; a null clone adds
    // nothing.
    if (ItemPtr find = ItemSet::GetItemClone(row.itemId)) {
        find->SetStackCount(count);
        items.push_back(std::move(find));
    }
}

std::vector<ItemPtr> Roll(WorldLayer layer)
{
    std::vector<ItemPtr> items;
    Helper::GetLoot(CommonAt(layer), items);
    GetRareLoot(RareAt(layer), items);
    return items;
}

} // namespace Quorvale::ChestLoot
