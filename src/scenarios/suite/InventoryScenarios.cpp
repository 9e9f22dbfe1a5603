/*
 * Scenarios for the backpack, the worn equipment and chests, played through the inventory window.
 * An item is selected by clicking its cell, and the button or toggle then clicked acts on that
 * selection, so the order of clicks matters. Results are read from the player's backpack and
 * stats, or from which buttons and slots are shown. The chest scenarios share FillNewChest,
 * OpenChest and FindFatAndCloseChest, which all rely on the chest standing at Near(-2, 0).
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "engine/ui/Image.h"
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// These three end in a slash, so names are appended to them directly.
const std::string BackpackPage = "InventoryWindow/BackpackWindow/ADS container/";
const std::string ChestButtons = "InventoryWindow/ChestWindow/ADS container/ChestButtons/";
const std::string EquipmentPage = "InventoryWindow/EquipmentWindow/ADS container/";

int SlotOf(ItemId id)
{
    // Returns the slot of the stack that ContainsItem gives. The check comes before the pointer is
    // used, so a missing item is reported by name.
    const ItemPtr stack = GetPlayer().GetBackpack()->ContainsItem(id);
    Check(stack != nullptr, fmt::format("No {} in the backpack", EnumName(id)));
    return stack->BackpackId();
}

auto FilledSlots()
{
    // Empty slots are null entries in Items(). This counts occupied slots, not pieces: a stack of
    // 100 counts as one.
    return std::ranges::count_if(GetPlayer().GetBackpack()->Items(),
                                 [](const ItemPtr& item) { return item != nullptr; });
}

void ShowEquipmentPage()
{
    ClickMyToggle("InventoryWindow/ADS container/LeftPanel/EquipmentToggle");
}

// The path contains the name of the item itself, so for PlatinumBoots it ends in
// "Slots/PlatinumBoots/Toggle". Finding it therefore shows that this very piece is worn.
std::string WornSlot(ItemId id)
{
    return fmt::format("{}EquipmentSlots/Equipment/Slots/{}/Toggle", EquipmentPage, EnumName(id));
}

Routine OpenChest()
{
    // Takes the chest or other block out of the hand first, so that the press opens the chest
    // instead of building. The press stays down until FindFatAndCloseChest releases it, so the two
    // belong together.
    co_await SelectSlot(SwordSlot);
    Controller().OnClicked(Near(-2, 0).ToVector2());
    co_await CheckWindow("InventoryWindow");
}

Routine FindFatAndCloseChest()
{
    // This click is itself a check, since it fails when the chest has no cell for Fat. The take
    // button is looked for afterwards because it belongs to the selected item.
    SelectItemInInventory("ChestItem_Fat");
    SceneObjectIsActive(ChestButtons + "TakeButton");
    CloseInventory();
    co_await Sleep(1);
    Controller().OnRelease();
}

// In a new world: builds a chest at (-2, 0), and puts the backpack's things into it.
Routine FillNewChest()
{
    co_await CreateWorld();
    // Given first, so that the chest lies in FirstGift, the slot selected below.
    Give(ItemId::Chest_forest_1, 2);
    Give(ItemId::Wood, 2);
    Give(ItemId::Fat, 2);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(-2, 0), MoveDirection::Left), "didn't Build");
    co_await OpenChest();
    Click(ChestButtons + "PutAllButton");
    co_await FindFatAndCloseChest();
}

SCENARIO(InventoryTest_SwapItemsInInventory)
{
    co_await CreateWorld();
    const int stoneSlot = Give(ItemId::Stone, 100);
    Give(ItemId::Wood, 100);
    const int fatSlot = Give(ItemId::Fat, 100);
    co_await OpenInventory();
    SelectItemInInventory("ShopItem_Stone");
    co_await Sleep(1);
    // With swapping on, the next cell clicked trades places with the selected one. If stone was in
    // slot 5 and fat in 7, stone must end in 7 and fat in 5.
    co_await ClickAndWait<Toggle>(BackpackPage + "SwapToggle", 1);
    SelectItemInInventory("ShopItem_Fat");
    Check(SlotOf(ItemId::Stone) == fatSlot, "wrong backpack id");
    Check(SlotOf(ItemId::Fat) == stoneSlot, "wrong backpack id");
    CloseInventory();
    co_await Finish();
}

SCENARIO(DoneBugsTest_SwapWithEmptyCell)
{
    co_await CreateWorld();
    const int slot = Give(ItemId::Stone, 100);
    co_await OpenInventory();
    SelectItemInInventory("ShopItem_Stone");
    Click<Toggle>(BackpackPage + "SwapToggle");
    // The cell clicked here is an empty one, so the stone has nothing to trade with and simply has
    // to leave its old slot.
    SelectItemInInventory("SelectedItemViewer(Clone)");
    Check(SlotOf(ItemId::Stone) != slot, "wrong backpack id");
    CloseInventory();
    co_await Finish(2);
}

SCENARIO(DoneBugsTest_InventorySeparateButton)
{
    const std::string splitButton = BackpackPage + "BackpackButtons/SplitButton";
    co_await CreateWorld();
    Give(ItemId::Dirt, 3);
    co_await OpenInventory();
    SelectItemInInventory("ShopItem_Dirt");
    Click(splitButton);
    // Three pieces allow two splits, 3 into 2 and 1, then 2 into 1 and 1, after which the button
    // must be hidden. Click finds only shown objects, so this line also needs the button to
    // outlast the first split.
    Click(splitButton);
    Check(!IsActive(splitButton), "SplitButton is Active");
    CloseInventory();
    co_await Finish(2);
}

SCENARIO(DoneBugsTest_SellItem)
{
    const std::string sellButton = BackpackPage + "BackpackButtons/SellButton";
    co_await CreateWorld();
    co_await OpenInventory();
    SelectItemInInventory("ShopItem_CopperPickaxe");
    Click(sellButton);
    co_await CheckWindow("ConfirmSellWindow");
    // Cancelling must keep both the pickaxe and its selection, because the same sell button is
    // used again straight away.
    Click(BackpackPage + "ConfirmSellWindow/Background/CancelButton");
    Click(sellButton);
    co_await CheckWindow("ConfirmSellWindow");
    Click(BackpackPage + "ConfirmSellWindow/Background/YesButton");

    Check(Count(ItemId::CopperPickaxe) == 0, "Pickaxe in inventory after sell");
    // An exact comparison, which relies on the new player starting without coins.
    Check(Count(ItemId::GoldenCoin) == ItemSet::GetItem(ItemId::CopperPickaxe)->SellPrice(), "Wrong amount of coins");
    SceneObjectIsActive(sellButton, false);
    CloseInventory();
    co_await Finish();
}

SCENARIO(DoneBugsTest_ArmorAfterReenter)
{
    co_await CreateWorld();
    co_await WearPlatinumArmor();
    co_await ReenterWorld();
    co_await OpenInventory();
    Check(Stats().Defence() > 0, "Wrong armor");
    ShowEquipmentPage();
    // The clicks are the check: each one fails if that piece is no longer in its slot after the
    // world was left and entered again.
    for (const ItemId piece : {ItemId::PlatinumHelmet, ItemId::PlatinumChestplate, ItemId::PlatinumBoots})
        ClickMyToggle(WornSlot(piece));
    CloseInventory();
    co_await Finish();
}

SCENARIO(DoneBugsTest_UnequipArmorWithFullInventory)
{
    co_await CreateWorld();
    Give(ItemId::PlatinumBoots);
    co_await Equip(ItemId::PlatinumBoots);
    // The boots are already worn, so the bows can take up the room they would need. The scenario
    // relies on 32 being enough to fill the backpack.
    for (int bow = 0; bow < 32; ++bow)
        Give(ItemId::PlatinumBow);
    co_await OpenInventory();
    ShowEquipmentPage();
    co_await CheckWindow("EquipmentWindow");

    ClickMyToggle(WornSlot(ItemId::PlatinumBoots));
    Click(EquipmentPage + "EquipmentButtons/DisarmButton");
    Check(GetComponentAt<Engine::Ui::Image>("GameUI(Clone)/AlertTextBack").Enabled(), "No AlertTextBack");
    // The refused removal must leave the boots where they were, as well as showing the alert.
    SceneObjectIsActive(WornSlot(ItemId::PlatinumBoots));
    CloseInventory();
    co_await Finish();
}

SCENARIO(MainMechanicTest_Chest)
{
    co_await CreateWorld();
    GetPlayer().Teleport({2354, 965});
    co_await Sleep(5);
    co_await SelectSlot(HammerSlot);
    // Counted before the chest opens, to compare with the count after taking all. Only occupied
    // slots are compared, so the chest must hold something that does not just join an existing
    // stack.
    const auto filledBefore = FilledSlots();
    Controller().OnClicked({2358, 965});
    co_await CheckWindow("ChestWindow");
    Click(ChestButtons + "TakeAllButton");
    CloseInventory();
    Controller().OnRelease();
    co_await Sleep(1);
    Check(FilledSlots() > filledBefore, "wrong amount of items in backpack");
    co_await Finish();
}

SCENARIO(MainMechanicTest_MoveItemToChest)
{
    co_await FillNewChest();
    // Leaving and entering again between filling and opening shows that the chest's contents are
    // saved with the world.
    co_await ReenterWorld();
    co_await OpenChest();
    co_await FindFatAndCloseChest();
    co_await Finish();
}

SCENARIO(DoneBugsTest_DestroyChestWithItems)
{
    co_await FillNewChest();
    co_await SelectSlot(PickaxeSlot);
    Check(!Dig(Near(-2, 0)), "Chest has been Destroyed");
    // The block that carries the chest has to resist too, or the chest could be brought down from
    // below.
    Check(!Dig(Near(-2, -1)), "Block under Chest has been Destroyed");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
