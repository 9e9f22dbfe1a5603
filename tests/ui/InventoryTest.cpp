/*
 * Plays the inventory tab through taps, drags and keys and compares the stacks that result. Each
 * scenario seeds its slots with Give, acts on the cells and reads the outcome back with In. FillUp
 * takes the free slots away, and removing one stack of Mud afterwards frees a chosen slot, which
 * is how the tests tell a full backpack from one with room. At the end a seeded random walk checks
 * two rules after each step: no item appears or disappears, and the cells show what the storage
 * holds.
 */
#include "support/InventoryTest.h"

#include "catalogue/TileSettings.h"
#include "core/IFrameEvents.h"
#include "creatures/spawning/ISpawnManager.h"
#include "entities/LivingCreature.h"
#include "player/IAccessory.h"
#include "player/IArmor.h"
#include "ui/inventory/BackpackWindow.h"
#include "ui/inventory/TrashButton.h"
#include "ui/slots/MyToggle.h"

#include <map>
#include <random>

namespace Quorvale::Testing {
namespace {

using enum ItemId;
using Hands::Sees;
using Hands::Tap;
using Inventory = InventoryTest;

TEST_F(Inventory, PausesTheGameAndClosesByWayOfTheBackpackTab)
{
    Open();
    EXPECT_TRUE(GetMain().GetFrameEvents().Paused());
    EXPECT_EQ(Cells().size(), 36u);
    EXPECT_FALSE(Sees("ChestToggle") || Sees("ShopToggle"));

    Tap("CraftToggle");
    int backpackClosings = 0;
    // Adds 1 only when the window that closes is a BackpackWindow; openings and other tabs add 0.
    // Escape is pressed on the craft tab, so a count of 1 means that the way out led through the
    // backpack tab.
    const auto watch = GameUI::Instance()->SubWindowOpened.Subscribe(
        [&](BaseWindow& tab, bool opened) { backpackClosings += !opened && dynamic_cast<BackpackWindow*>(&tab); });
    Hands::Press(Engine::Key::Escape);
    EXPECT_EQ(backpackClosings, 1);
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
    EXPECT_TRUE(Cells().empty());

    Open();
    EXPECT_TRUE(Sees("BackpackWindow"));
    EXPECT_FALSE(Sees("CraftWindow"));
}

TEST_F(Inventory, MovesStacksByDoubleTapSwapModeAndDrag)
{
    Give(0, Torch, 12);
    Give(1, Torch, Most(Torch) - 4);
    Give(2, Stone, 5);
    Open();

    // Cell 0 is the source, and the two quick taps on cell 1 are the double tap. Cell 1 has room
    // for 4, so 12 - 4 = 8 torches stay behind.
    for (int cell : {0, 1, 1})
        TapCell(cell);
    EXPECT_EQ(In(0), Stack(Torch, 8));
    EXPECT_EQ(In(1), Stack(Torch, Most(Torch)));

    TapCell(0);
    TapCell(2);
    RunSeconds(0.5f);
    TapCell(2);
    EXPECT_EQ(In(2), Stack(Stone, 5)) << "a slow second tap only deselects";

    Tap("SwapToggle");
    TapCell(0);
    TapCell(1);
    EXPECT_EQ(In(1), Stack(Torch, 8)) << "swap mode does not merge";

    DragCell(2, 35);
    // The first drag met an empty cell. This one meets the stone in cell 35, so the two stacks
    // change places and the stone lands in cell 1.
    DragCell(1, 35);
    EXPECT_EQ(In(1), Stack(Stone, 5));
    EXPECT_EQ(In(2), Nothing);
    EXPECT_EQ(In(35), Stack(Torch, 8));

    Hands::Drag(CellPlace(1), CellPlace(1) + Vector2(20, 0));
    EXPECT_EQ(In(1), Stack(Stone, 5)) << "a slip of the finger is no double tap";
}

TEST_F(Inventory, SplitsOneAtATimeIntoOneSlot)
{
    Give(3, Dirt, 4);
    Open();
    TapCell(3);
    // The first tap starts a stack in the first free slot and the next two add to it: cell 0 goes
    // 1, 2, 3 while cell 3 goes 3, 2, 1. A stack of one cannot be split, so the button goes.
    for (int taps = 0; taps < 3; ++taps)
        Tap("SplitButton");
    EXPECT_EQ(In(0), Stack(Dirt, 3));
    EXPECT_EQ(In(3), Stack(Dirt, 1));
    EXPECT_FALSE(Sees("SplitButton"));

    // With no slot free, a split has nowhere to start its new stack, and the single Dirt in cell 3
    // does not serve as a target.
    FillUp();
    TapCell(0);
    Tap("SplitButton");
    EXPECT_EQ(In(0), Stack(Dirt, 3));
}

TEST_F(Inventory, TheBinGivesBackWhatFitsUntilTheTabCloses)
{
    Give(0, Stone, 50);
    Give(1, Stone, Most(Stone) - 20);
    Open();
    Hands::Drag(CellPlace(0), Hands::PlaceOf("TrashButton"));
    EXPECT_EQ(In(0), Nothing);

    // Only cell 1 still has room: it takes 20 of the 50, and the bin has to hold the other 30
    // until slot 7 is freed.
    FillUp();
    Tap("TrashButton");
    EXPECT_EQ(In(1), Stack(Stone, Most(Stone)));
    Pack().RemoveItem(Pack().Items()[7], Most(Mud), true);
    Tap("TrashButton");
    EXPECT_EQ(In(7), Stack(Stone, 30));

    // With a cell selected, the same button bins that stack instead of giving one back. Closing
    // empties the bin, so the last tap has nothing to return.
    TapCell(7);
    Tap("TrashButton");
    Close();
    Open();
    Tap("TrashButton");
    EXPECT_EQ(In(7), Nothing);
}

TEST_F(Inventory, PaysAllOfASaleAndOnlyAfterYes)
{
    const int price = ItemSet::GetItem(PlatinumBar)->SellPrice();
    // Earns more than one stack of coins at any price above zero. With a limit of 100 and a price
    // of 30, say, 100 / 30 + 10 = 13 bars bring 390 coins: 100 fit and 290 drop.
    const int bars = Most(GoldenCoin) / price + 10;
    Give(0, PlatinumBar, bars);
    FillUp();
    Open();
    TapCell(0);
    Tap("SellButton");
    TapCell(1);
    Hands::Press(Engine::Key::Escape);
    Open();
    EXPECT_FALSE(Sees("ConfirmSellWindow"));
    EXPECT_EQ(In(0), Stack(PlatinumBar, bars));

    TapCell(0);
    Tap("SellButton");
    // A tap elsewhere while the question stands must not change what Yes sells. Slot 0 is the only
    // one that the sale empties, so the coins go there and the rest falls to the ground.
    TapCell(5);
    Tap("YesButton");
    EXPECT_EQ(In(0), Stack(GoldenCoin, Most(GoldenCoin)));
    EXPECT_EQ(OnTheGround(GoldenCoin), bars * price - Most(GoldenCoin));
}

TEST_F(Inventory, OpensOnTheNearestChestAndTransfersWhatFits)
{
    BuildChest(-3);
    const auto chest = BuildChest(2);
    Give(0, Stone, Most(Stone) - 20, *chest);
    Give(1, Torch, 1, *chest);
    Give(5, Torch, 3);
    Give(6, Stone, 50);
    // Filled last, so that the chest has room only in the stacks it already holds: 20 stones fit
    // and 30 of the 50 stay. The torches could join the one in the chest, but this button leaves
    // their slot alone.
    FillUp(*chest);
    Open();
    Tap("PutAllButton");
    EXPECT_EQ(In(0, *chest), Stack(Stone, Most(Stone)));
    EXPECT_EQ(In(6), Stack(Stone, 30));
    EXPECT_EQ(In(5), Stack(Torch, 3)) << "the hotbar stays";

    // Slot 6 holds 30 stones and can take the limit less 30, so 30 stay in the chest.
    FillUp();
    Tap("TakeAllButton");
    EXPECT_EQ(In(6), Stack(Stone, Most(Stone)));
    EXPECT_EQ(In(0, *chest), Stack(Stone, 30));
}

TEST_F(Inventory, AUsedChestIsSavedAfterAMergeAndReleasedOnClosing)
{
    const auto chest = BuildChest(6);
    Give(0, Torch, 12, *chest);
    Give(1, Torch, Most(Torch) - 4, *chest);
    int changes = 0;
    const auto watch = chest->Changed.Subscribe([&](const auto&) { ++changes; });

    // Using the tile opens the tab on this chest, so the cells dragged next are the chest's own.
    ASSERT_TRUE(CellAt(6, 0).GetTileSettings().Use(GetPlayer(), At(6, 0), CellAt(6, 0), GetMain()));
    DragCell(0, 1);
    EXPECT_EQ(In(0, *chest), Stack(Torch, 8));
    EXPECT_GT(changes, 0);

    Tap("ChestItem_Torch");
    Tap("TakeButton");
    EXPECT_EQ(In(0), Stack(Torch, 8));
    Close();
    EXPECT_EQ(chest->InteractPlayer(), nullptr);
}

TEST_F(Inventory, TakesArmourOffOnlyWithRoomForIt)
{
    Give(0, IronHelmet, 1);
    Open();
    TapCell(0);
    Tap("EquipButton");
    // Equipping emptied slot 0; filling it again leaves the helmet no place to return to.
    FillUp();
    Tap("EquipmentToggle");
    const float armoured = std::stof(TextOf("Defence/Value"));
    Tap("Equipment/Slots/IronHelmet");
    Tap("DisarmButton");
    EXPECT_EQ(TextOf("AlertText"), "Your backpack is full.");
    EXPECT_TRUE(GetPlayer().GetArmor()->ArmorItems()[0]);

    Pack().RemoveItem(Pack().Items()[9], Most(Mud), true);
    Tap("DisarmButton");
    EXPECT_EQ(In(9), Stack(IronHelmet, 1));
    EXPECT_LT(std::stof(TextOf("Defence/Value")), armoured);
    EXPECT_FALSE(Sees("DisarmButton"));
}

TEST_F(Inventory, BuysFromTheTraderWhoWasTappedWhileCoinsAndRoomLast)
{
    GetMain().GetSpawnManager().SpawnEntity(EntityId::PotionSeller, At(2, 0), false);
    const LivingCreature* guide = GetMain().GetSpawnManager().SpawnEntity(EntityId::Guide, At(-6, 0), false);
    const int price = ItemSet::GetItem(Torch)->BuyPrice();
    Give(2, GoldenCoin, 3);
    // The two stacks make 3 + (2 * price - 3) coins, the exact cost of two torches, so paying has
    // to draw on both.
    Give(9, GoldenCoin, 2 * price - 3);
    FillUp();
    RunFrames(2);
    // The shop must be the Guide's although the PotionSeller was spawned as well. Closing the tab
    // ends that choice, and the next opening offers the potions.
    GameUI::Instance()->ShowNPCWindow(*guide);
    Tap("ShopButton");
    Tap("ShopItem_Torch");
    Tap("BuyButton");
    EXPECT_EQ(Pack().GetItemCount(GoldenCoin), 2 * price) << "no room, no charge";

    Pack().RemoveItem(Pack().Items()[0], Most(Mud), true);
    Tap("BuyButton");
    Tap("BuyButton");
    EXPECT_EQ(In(0), Stack(Torch, 2));
    EXPECT_EQ(Pack().GetItemCount(GoldenCoin), 0);
    EXPECT_FALSE(Sees("BuyButton"));

    Close();
    Open();
    Tap("ShopToggle");
    EXPECT_TRUE(Sees("ShopItem_HealingPotion"));
}

// Everything that exists, wherever it is.
class Conservation : public InventoryTest, public testing::WithParamInterface<bool> {
protected:
    using Ledger = std::map<ItemId, int>;

    // Null both when no bin exists and when it is empty; the callers need not tell the two apart.
    static ItemPtr Binned()
    {
        const auto* bin = Engine::FindObjectOfType<TrashButton>();
        return bin ? bin->GetItem() : nullptr;
    }

    // Adds up the stack sizes by kind over every place an item can move to here, the ground
    // included, because what does not fit may drop. A kind that is gone has no entry, so comparing
    // two ledgers also notices a missing kind.
    Ledger Count() const
    {
        Ledger all;
        const auto add = [&](const ItemPtr& item) {
            if (item)
                all[item->GetItemId()] += item->StackCount();
        };
        // The braces need one common type for all four; a store of another type has to be added
        // separately, as the drops and the bin are.
        for (const auto items : {Pack().Items(), chest->Items(), GetPlayer().GetArmor()->ArmorItems(),
                                 GetPlayer().GetAccessory()->AccessoryItems()})
            std::ranges::for_each(items, add);
        for (const Drop* drop : GetMain().GetDropManager().Items())
            add(drop->GetItem());
        add(Binned());
        return all;
    }

    // Of eight equal draws, four go to a control, two to a tap, one to a drag and one to the bin.
    // Without cells each draw goes to the controls, as the other actions need a cell to aim at. A
    // control out of sight makes the step do nothing.
    void DoSomething()
    {
        // A name listed twice is drawn twice as often, 2 times in 16.
        static constexpr const char* Controls[] = {
            "BackpackToggle", "ChestToggle",      "EquipmentToggle",  "SwapToggle",
            "SplitButton",    "SplitButton",      "EquipButton",      "EquipButton",
            "DepositButton",  "TakeButton",       "PutAllButton",     "TakeAllButton",
            "DisarmButton",   "Slots/IronHelmet", "Slots/GoldHelmet", "Slots/AttackRingCommon"};
        const char* control = Controls[random() % std::size(Controls)];
        const auto anyCell = [this] { return static_cast<int>(random() % 12); };
        const auto kind = random() % 8;
        if (kind < 4 || Cells().empty()) {
            // Leaving the tab would empty the bin, which is meant to lose things.
            if (Sees(control) && !(Binned() && std::string_view(control).ends_with("Toggle")))
                Tap(control);
        } else if (kind < 6) {
            TapCell(anyCell());
        } else if (kind == 6) {
            DragCell(anyCell(), anyCell());
        } else if (Binned()) {
            UndoWithNothingSelected();
        } else {
            Hands::Drag(CellPlace(anyCell()), Hands::PlaceOf("TrashButton"));
        }
    }

    // A tap on the bin with a cell selected would throw that stack in rather than give the binned
    // one back. So a selected cell is tapped instead, and giving back waits for a later draw.
    void UndoWithNothingSelected()
    {
        const auto selected = std::ranges::find_if(Cells(), [](auto* cell) { return cell->Toggle().IsOn(); });
        if (selected == Cells().end())
            Tap("TrashButton");
        else
            TapCell((*selected)->SlotId());
    }

    std::shared_ptr<Chest> chest = BuildChest(2);
    // The fixed seed repeats the same draws on each run, so the step named in a failure can be
    // reached again.
    std::mt19937 random{7};
};

TEST_P(Conservation, NoSequenceOfActionsCreatesOrLosesAnything)
{
    int slot = 0;
    for (ItemId id :
         {Stone, IronHelmet, Stone, GoldHelmet, AttackRingCommon, AttackRingEpic, GoldenCoin, Torch, Torch}) {
        // The limit can be as low as 1: in slot 1 that would give 1 - 3 - 1 = -3, which is raised
        // to 1. Other stacks start a little below their limit, so that merges have both room and a
        // remainder.
        Give(slot, id, std::max(1, Most(id) - 3 - slot));
        Give(slot++, id, std::max(1, Most(id) / 2), *chest);
    }
    if (GetParam()) {
        FillUp();
        FillUp(*chest);
    }
    Open();
    // Counted after the seeding and filling, which add items themselves.
    const Ledger before = Count();
    for (int step = 0; step < 1500; ++step) {
        DoSomething();
        ASSERT_EQ(Count(), before) << "step " << step;
        // The cells show one storage at a time, so the slot numbers must be looked up in the one
        // on screen.
        const IBackpack& shown = Sees("ChestWindow") ? *chest : Pack();
        for (const SelectedItemViewer* cell : Cells())
            ASSERT_EQ(cell->GetItem(), shown.Items()[static_cast<std::size_t>(cell->SlotId())]) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(WithRoomAndFull, Conservation, testing::Bool());

} // namespace
} // namespace Quorvale::Testing
