/*
 * Pins down how ItemSet hands out, clones and reloads items, and which prices and loot come of
 * them. GetItem gives the catalogue's own item, GetItemClone a separate one with its own stack.
 * LoadOnly swaps the whole catalogue for one small table, which the tests of loading use to see
 * what stays and what goes.
 */
#include "catalogue/Loot.h"
#include "support/CatalogueTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {
namespace {

using Items = CatalogueTest;

void LoadOnly(std::string_view table, std::string text)
{
    // The other tables are answered with nothing. The 20 scales the durations: the 30 in the
    // Mushroom row below comes out as 600.
    ItemSet::LoadItems([&](std::string_view name) { return name == table ? std::optional(text) : std::nullopt; }, 20);
}

const std::string ConsumableColumns =
    "id,maxStackCount,itemCategory,price,rarity,consumableType,buffId,totalDuration,canReset\n";

TEST_F(Items, SellForAQuarterButNeverForNothing)
{
    // A quarter of 10 is 2.5 and sells for 2, while 1 and 3 would round down to 0 and are raised
    // to 1; a price of 0 stays 0.
    for (auto [buy, sell] : {std::pair{0, 0}, {1, 1}, {3, 1}, {10, 2}})
        EXPECT_EQ(Item(ItemId::Dirt, 1, 99, {}, ItemCategory::Misc, buy, Rarity::Common).SellPrice(), sell) << buy;
}

TEST_F(Items, ACloneKeepsItsSlotButNotItsListeners)
{
    const ItemPtr wood = ItemSet::GetItemClone(ItemId::Wood, 5);
    wood->SetBackpackId(7);
    int changes = 0;
    const auto connection = wood->StackCountChanged.Subscribe([&](Item&) { ++changes; });

    const ItemPtr clone = wood->Clone();
    clone->SetStackCount(9);
    // The count is already 5, but setting it again still tells the listener. The clone's change to
    // 9 does not, which leaves one call.
    wood->SetStackCount(5);

    EXPECT_EQ(clone->BackpackId(), 7);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ItemSet::GetItem(ItemId::Wood)->StackCount(), 1);
}

TEST_F(Items, ClonesAreLimitedToOneStack)
{
    EXPECT_EQ(ItemSet::GetItemClone(ItemId::Wood, -5)->StackCount(), 1);
    EXPECT_EQ(ItemSet::GetItemClone(ItemId::Bed, 500)->StackCount(), 99);
    EXPECT_EQ(ItemSet::GetItemClone(static_cast<ItemId>(17)), nullptr);
}

TEST_F(Items, ALoadReplacesTheCatalogueAndTheFirstRowOfAnIdWins)
{
    // Shared ownership keeps this item alive after the load has dropped it from the catalogue.
    const ConstItemPtr heldAcrossLoad = ItemSet::GetItem(ItemId::TestPickaxe);
    LoadOnly("ConsumableDataHolder",
             ConsumableColumns +
                 "Mushroom,9,Potions,8,Rare,Potion,PotionSickness,30,2\nMushroom,1,Misc,0,Common,Instant,None,0,1\n");

    EXPECT_EQ(ItemSet::Items().size(), 2u);
    EXPECT_EQ(ItemSet::GetItem(ItemId::TestPickaxe), nullptr);
    EXPECT_EQ(heldAcrossLoad->Properties().Damage(), 50000);
    const ConsumableProperties& effect = ItemSet::GetItem(ItemId::Mushroom)->Properties().consumable;
    EXPECT_EQ(effect.totalDuration, 600);
    EXPECT_FALSE(effect.canReset);
}

TEST_F(Items, AnUnknownIdIsRefusedWithItsTableAndRow)
{
    EXPECT_THAT(
        [] { LoadOnly("ConsumableDataHolder", ConsumableColumns + "Toadstool,9,Potions,8,Rare,Potion,None,0,0\n"); },
        testing::ThrowsMessage<std::exception>(testing::ContainsRegex("ConsumableDataHolder.*2.*Toadstool")));
    // A load that throws must leave the former catalogue in place.
    EXPECT_NE(ItemSet::GetItem(ItemId::Wood), nullptr);
}

TEST_F(Items, LootComesAsOneStackUnlessItWouldFillOne)
{
    std::vector<ItemPtr> loot;
    // Wood comes as one stack of 7 and the two bows as two separate items; the rare stone, the
    // count of 0 and Void add nothing, which makes 1 + 2 = 3.
    Helper::GetLoot({{{ItemId::Wood, LootType::Common, 7, 7},
                      {ItemId::Stone, LootType::Rare},
                      {ItemId::Dirt, LootType::Common, 0, 0},
                      {ItemId::Void},
                      {ItemId::IronBow, LootType::Common, 2, 2}}},
                    loot);

    ASSERT_EQ(loot.size(), 3u);
    EXPECT_EQ(loot[0]->StackCount(), 7);
    EXPECT_EQ(loot[2]->GetItemId(), ItemId::IronBow);
    EXPECT_NE(loot[1], loot[2]);
}

TEST_F(Items, EachMetalIsBetterAndDearerThanTheLast)
{
    // Adds up the figures of armour, projectile, weapon and tool, so that one measure can rank
    // each sort of piece.
    const auto merit = [](const ItemProperties& item) {
        return item.armor.defensePoints + item.armor.setBonus + item.projectile.damage + item.Damage() / item.useTime +
               item.tool.power;
    };
    for (std::string piece :
         {"Pickaxe", "Hammer", "Broadsword", "ShortSword", "Spear", "Bow", "Arrow", "Helmet", "Chestplate", "Boots"}) {
        ConstItemPtr last;
        for (std::string metal : {"Copper", "Iron", "Silver", "Gold", "Platinum"}) {
            const ConstItemPtr item = ItemSet::GetItem(ParseEnum<ItemId>(metal + piece).value());
            EXPECT_TRUE(!last || (item->BuyPrice() > last->BuyPrice() && item->GetRarity() > last->GetRarity() &&
                                  merit(item->Properties()) > merit(last->Properties())))
                << metal << piece;
            last = item;
        }
    }
}

} // namespace
} // namespace Quorvale::Testing
