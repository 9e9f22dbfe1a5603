#include "catalogue/EnumHelper.h"
#include "core/RandomManager.h"
#include "items/ItemLists.h"
#include "items/ShopSorter.h"
#include "items/crafting/CraftManager.h"
#include "items/tile_entities/ChestLoot.h"
#include "support/CatalogueTest.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace Quorvale::Testing {
namespace {

using Economy = CatalogueTest;
using enum ItemId;

TEST_F(Economy, TheRecipeBookIsNumberedStationByStation)
{
    const CraftManager crafts;
    for (auto [station, count] : {std::pair{CraftingStation::None, 0u},
                                  {CraftingStation::ByHand, 5u},
                                  {CraftingStation::Workbench, 55u},
                                  {CraftingStation::Furnace, 52u},
                                  {CraftingStation::Anvil, 53u},
                                  {CraftingStation::AlchemyTable, 0u},
                                  {CraftingStation::All, 175u}})
        EXPECT_EQ(crafts.GetRecipes(station).size(), count) << EnumName(station);
    for (auto [id, result] : {std::pair{23, DirtWall},
                              {58, MudstoneBrick},
                              {76, RegenerationRingCommon},
                              {111, InvisibleRingLegendary},
                              {122, IronPickaxe},
                              {149, PlatinumArrow},
                              {164, PlatinumBoots},
                              {174, HealingPotion}})
        EXPECT_EQ(crafts.GetRecipe(id)->resultItem.itemId, result) << id;
    EXPECT_EQ(crafts.GetRecipe(175), nullptr);
    EXPECT_EQ(crafts.GetCookedItem(*ItemSet::GetItem(CopperOre))->GetItemId(), CopperBar);
    EXPECT_EQ(crafts.GetCookedItem(*ItemSet::GetItem(Wood)), nullptr);
}

TEST_F(Economy, TheDevelopersListsNameRealItems)
{
    EXPECT_EQ(ItemLists::AllItemIds().size(), 243u);
    for (const ItemId id : ItemLists::AllItemIds())
        EXPECT_TRUE(ItemSet::GetItem(id)) << EnumName(id);
    EXPECT_EQ(ItemLists::GetTools().size(), 67u);
}

// Whatever cannot be bought counts as free, so the bought components alone must outweigh the sale.
TEST_F(Economy, NothingBoughtCanBeCraftedAndSoldAtAProfit)
{
    std::map<ItemId, double> cost{{Torch, ItemSet::GetItem(Torch)->BuyPrice()}};
    auto groups = ShopSorter::RotationGroups();
    groups.push_back(ShopSorter::GetPotions());
    for (const auto& group : groups) {
        for (const ConstItemPtr& item : group)
            cost[item->GetItemId()] = item->BuyPrice();
    }
    for (const Recipe& recipe : MakeRecipeBook()) {
        double spent = 0;
        for (const RecipeItem& component : recipe.inputItems)
            spent += cost[component.itemId] * component.count;
        if (spent == 0)
            continue;
        const RecipeItem& result = recipe.resultItem;
        EXPECT_LE(ItemSet::GetItem(result.itemId)->SellPrice() * result.count, spent) << EnumName(result.itemId);
        double& cheapest = cost[result.itemId];
        cheapest = cheapest == 0 ? spent / result.count : std::min(cheapest, spent / result.count);
    }
}

TEST_F(Economy, TheGuidesStockLastsOneDayOfOneWorld)
{
    const auto stock = ShopSorter::GetRotationItems(77, 3, 24000);
    EXPECT_EQ(stock.size(), 16u);
    EXPECT_TRUE(std::ranges::is_sorted(stock, {}, &Item::BuyPrice));
    EXPECT_EQ(std::ranges::count(stock, Torch, &Item::GetItemId), 1);
    EXPECT_TRUE(std::ranges::none_of(stock, EnumHelper::IsPotion, &Item::GetItemId));
    EXPECT_EQ(ShopSorter::GetPotions().size(), 4u);

    EXPECT_EQ(stock, ShopSorter::GetRotationItems(77, 3, 47999));
    EXPECT_NE(stock, ShopSorter::GetRotationItems(77, 3, 48000));
    EXPECT_NE(stock, ShopSorter::GetRotationItems(77, 4, 24000));
}

TEST_F(Economy, EverythingForSaleComesUpSomeDayWhateverTheSeed)
{
    std::size_t forSale = 1;
    for (const auto& group : ShopSorter::RotationGroups())
        forSale += group.size();
    for (std::int64_t seed :
         {std::numeric_limits<std::int64_t>::max(), std::int64_t{std::numeric_limits<std::int32_t>::min()}}) {
        std::set<ConstItemPtr> seen;
        for (int day = 0; day < 300; ++day)
            std::ranges::copy(ShopSorter::GetRotationItems(seed, 0, day * 24000), std::inserter(seen, seen.end()));
        EXPECT_EQ(seen.size(), forSale) << seed;
    }
}

TEST_F(Economy, EveryNewChestHoldsOneRareFindOfItsDepth)
{
    EXPECT_TRUE(ChestLoot::Roll(WorldLayer::Space).empty());
    const auto rare = ChestLoot::RareAt(WorldLayer::Underworld).lootItems;
    for (int chest = 0; chest < 100; ++chest) {
        const auto loot = ChestLoot::Roll(WorldLayer::Underworld);
        EXPECT_EQ(std::ranges::count_if(loot,
                                        [&](const ItemPtr& item) {
                                            return std::ranges::count(rare, item->GetItemId(), &LootItem::itemId) > 0;
                                        }),
                  1);
        EXPECT_EQ(std::ranges::count(loot, GoldenCoin, &Item::GetItemId), 0);
    }
}

// The count is drawn after the row, so that every chest takes the same share of the shared sequence.
TEST_F(Economy, ARareFindDrawsItsRowThenItsCountUnclamped)
{
    const LootData table{{{Torch, LootType::Common, 1, 1, 0.1f}, {Bed, LootType::Common, 150, 150, 0.1f}}};
    const auto nextAfter = [&](int draws, bool find) {
        RandomManager::Seed(9);
        std::vector<ItemPtr> found;
        for (int draw = 0; draw < draws; ++draw) {
            if (find)
                ChestLoot::GetRareLoot(table, found);
            else
                RandomManager::Next(1000);
        }
        return std::pair(RandomManager::Next(1000), found);
    };
    EXPECT_EQ(nextAfter(1, true).first, nextAfter(2, false).first);

    std::vector<int> beds;
    for (const ItemPtr& item : nextAfter(40, true).second) {
        if (item->GetItemId() == Bed)
            beds.push_back(item->StackCount());
    }
    ASSERT_FALSE(beds.empty());
    EXPECT_THAT(beds, testing::Each(150));
}

} // namespace
} // namespace Quorvale::Testing
