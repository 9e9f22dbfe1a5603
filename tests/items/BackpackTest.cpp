#include "items/Backpack.h"

#include "items/ItemHelper.h"
#include "support/CatalogueTest.h"

#include <utility>

namespace Quorvale::Testing {
namespace {

using enum ItemId;

// Beds stack to 99.
class BackpackTest : public CatalogueTest {
protected:
    BackpackTest()
    {
        backpack.ItemAdded.Subscribe(scope, [this](const ItemPtr& item, OriginOfItem) { Note('+', *item); });
        backpack.ItemUpdated.Subscribe(scope, [this](const ItemPtr& item, OriginOfItem) { Note('~', *item); });
        backpack.ItemRemoved.Subscribe(scope, [this](const ItemPtr& item) { Note('-', *item); });
        backpack.ItemsSwaped.Subscribe(scope, [this](const ItemPtr&, const ItemPtr&) { _events += "swapped"; });
    }

    int Add(ItemId id, int count, int slot = IBackpack::AnySlot)
    {
        return backpack.AddItem(ItemSet::GetItem(id), count, OriginOfItem::Drop, slot);
    }

    // Since the last call, as "+slot:count " for added, "~" for updated and "-" for removed.
    std::string Events() { return std::exchange(_events, {}); }

    Engine::Tracked scope;
    Backpack backpack;

private:
    void Note(char what, const Item& item)
    {
        _events += what + std::to_string(item.BackpackId()) + ':' + std::to_string(item.StackCount()) + ' ';
    }

    std::string _events;
};

TEST_F(BackpackTest, TopsUpStacksInOrderAndPutsAllTheRestIntoOneSlot)
{
    Add(Bed, 90, 3);
    Add(Bed, 95, 7);
    Events();
    EXPECT_EQ(Add(Bed, 5), 3);
    EXPECT_EQ(Add(Bed, 308), 0);
    EXPECT_EQ(Events(), "~3:95 ~3:99 ~7:99 +0:300 ");
}

TEST_F(BackpackTest, WhenFullTakesOnlyWhatItsStacksHaveRoomFor)
{
    const ItemPtr beds = ItemSet::GetItemClone(Bed, 25);
    Add(Bed, 89);
    EXPECT_EQ(Helper::CanSwapCount(*beds, backpack), 99);
    for (int slot = 1; slot < backpack.Size(); ++slot)
        Add(IronBow, 1);
    EXPECT_EQ(Helper::CanSwapCount(*beds, backpack), 10);
    EXPECT_EQ(Add(Bed, 25), -1);
    EXPECT_EQ(backpack.GetItemCount(Bed), 99);
}

TEST_F(BackpackTest, AGivenSlotMayOverflowButRefusesWhatCannotLieThere)
{
    Add(Bed, 99, 2);
    EXPECT_EQ(Add(Bed, 5, 2), 2);
    for (auto [id, count, slot] :
         {std::tuple{Wood, 1, 2}, {Wood, 1, 36}, {Wood, 1, -2}, {Wood, 0, 4}, {Bed, -3, 2}, {Void, 1, 4}})
        EXPECT_EQ(Add(id, count, slot), -1) << EnumName(id) << ' ' << count << ' ' << slot;
    EXPECT_EQ(Events(), "+2:99 ~2:104 ");
}

TEST_F(BackpackTest, RemovesFromTheLowestSlotsOrFromTheItemsOwn)
{
    Add(Wood, 5, 2);
    Add(Wood, 10, 9);
    Add(Wood, 20, 11);
    Events();
    backpack.RemoveItem(backpack.Items()[11], 50, true);
    backpack.RemoveItem(backpack.Items()[2], 12, false);
    backpack.RemoveItem(ItemSet::GetItem(Wood), 1, true);
    EXPECT_EQ(Events(), "-11:20 -2:5 ~9:3 ");
}

TEST_F(BackpackTest, SwapsAndMovesButLeavesASlotAloneWithItself)
{
    Add(Wood, 5, 1);
    Add(Stone, 8, 4);
    Events();
    for (auto [from, to, events] : {std::tuple{1, 4, "-1:5 -4:8 +4:5 +1:8 swapped"},
                                    {4, 6, "-4:5 +6:5 swapped"},
                                    {4, 6, "swapped"},
                                    {6, 6, ""},
                                    {6, 99, ""},
                                    {6, -1, "-6:5 +0:5 swapped"}}) {
        backpack.SwapItems(from, to, OriginOfItem::Backpack);
        EXPECT_EQ(Events(), events) << from << " to " << to;
    }
}

} // namespace
} // namespace Quorvale::Testing
