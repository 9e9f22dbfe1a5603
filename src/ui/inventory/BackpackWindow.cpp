/*
 * Runs the tab of the player's own backpack and adds wearing, depositing and selling to the
 * selection handling of the base window. The actions start from SelectedItem, which is read anew
 * on every click, and UpdateButtons shows just the buttons that suit it. Selling takes two steps:
 * the sell button opens a confirmation with the price, and the yes button removes the stack and
 * pays.
 */
#include "ui/inventory/BackpackWindow.h"

#include "catalogue/Item.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/ItemHelper.h"
#include "items/tile_entities/Chest.h"
#include "player/IAccessory.h"
#include "player/IArmor.h"
#include "player/IPlayer.h"
#include "ui/framework/ConfirmWindow.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/BackpackViewer.h"
#include "ui/localization/LocalizationController.h"
#include "world/records/PlayerData.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

namespace {

bool IsArmor(const Item& item)
{
    return item.Properties().armor.armorType != ArmorType::None;
}

bool IsAccessory(const Item& item)
{
    return item.Properties().accessory.accessoryType != AccessoryType::None;
}

std::int64_t Worth(const Item& stack)
{
    // Widened before multiplying, as a price of 3,000,000 times 999 pieces is 2,997,000,000, more
    // than a 32-bit int holds.
    return std::int64_t{stack.SellPrice()} * stack.StackCount();
}

} // namespace

BackpackWindow::BackpackWindow(Engine::GameObject& object, InventoryGridController& grid)
    : BaseBackpackWindow(object, Layouts::Attach<BackpackViewer>(object.Child("Viewer"), grid), OriginOfItem::Backpack),
      _title(Ui::Find<Ui::Text>(object, "Title")),
      _equipButton(Ui::Find<Ui::Button>(object, "EquipButton")),
      _depositButton(Ui::Find<Ui::Button>(object, "DepositButton")),
      _sellButton(Ui::Find<Ui::Button>(object, "SellButton")),
      _confirmWindow(Layouts::Attach<ConfirmWindow>(object.Child("ConfirmSellWindow")))
{
    OnClick(_equipButton, [this] { OnEquipClicked(); });
    OnClick(_depositButton, [this] { OnDepositClicked(); });
    OnClick(_sellButton, [this] { OnSellClicked(); });
    _confirmWindow.YesClicked.Subscribe(*this, [this] { OnConfirmYesClicked(); });
}

void BackpackWindow::Show(IPlayer& player, std::shared_ptr<Chest> nearbyChest)
{
    // Set before the base Show, which ends in UpdateButtons and there decides on the deposit
    // button. Null means that there is no chest to deposit into.
    _nearbyChest = std::move(nearbyChest);
    _title.SetText(player.GetPlayerData().name);
    Show(player, *player.GetBackpack());
}

void BackpackWindow::Hide()
{
    _confirmWindow.Hide();
    _nearbyChest.reset();
    BaseBackpackWindow::Hide();
}

void BackpackWindow::UpdateButtons()
{
    BaseBackpackWindow::UpdateButtons();
    const ItemPtr item = SelectedItem();
    _equipButton.GetGameObject().SetActive(item && (IsArmor(*item) || IsAccessory(*item)));
    _depositButton.GetGameObject().SetActive(item && _nearbyChest);
    _sellButton.GetGameObject().SetActive(item && item->SellPrice() > 0);
}

// The player takes the piece out of the backpack, and puts back the one it replaces.
void BackpackWindow::OnEquipClicked()
{
    const ItemPtr item = SelectedItem();
    // Armor is tested first, so a piece with both types set is worn as armor.
    if (item && IsArmor(*item))
        GetPlayer().GetArmor()->EquipArmor(item, false);
    else if (item && IsAccessory(*item))
        GetPlayer().GetAccessory()->EquipAccessory(item, false);
    Deselect();
    UpdateButtons();
}

void BackpackWindow::OnDepositClicked()
{
    if (!_nearbyChest)
        return;
    // Without a selection the item is null, and TryPutItem then moves nothing.
    TryPutItem(SelectedItem(), *GetPlayer().GetBackpack(), *_nearbyChest, OriginOfItem::Backpack);
    Deselect();
    UpdateButtons();
}

void BackpackWindow::OnSellClicked()
{
    const ItemPtr item = SelectedItem();
    if (!item)
        return;
    // Only the text is capped at the largest int; the payment uses the full 64-bit amount.
    const auto shown = static_cast<int>(std::min<std::int64_t>(Worth(*item), std::numeric_limits<int>::max()));
    _confirmWindow.Show(Main::Instance().GetLocalizationController().GetDescription(UIText::ConfirmSellWindow,
                                                                                    Utils::ToReadableSIUnit(shown)));
}

void BackpackWindow::OnConfirmYesClicked()
{
    const ItemPtr item = SelectedItem();
    // Worked out before the removal, which may change the count it depends on. If the selected
    // cell has emptied since the question was asked, the worth is zero and nothing is sold.
    const std::int64_t worth = item ? Worth(*item) : 0;
    if (worth <= 0)
        return;
    GetPlayer().GetBackpack()->RemoveItem(item, item->StackCount(), true);
    Helper::PayCoins(GetPlayer(), worth, OriginOfItem::Unknown, Main::Instance());
    UpdateButtons();
}

} // namespace Quorvale
