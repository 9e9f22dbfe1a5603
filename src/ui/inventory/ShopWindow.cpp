/*
 * Sells a trader's stock for the golden coins in the player's backpack. Show must run before the
 * rest, since counting coins needs _player. Selecting a cell and buying both end in UpdateText and
 * UpdateButtons, which work out the labels and the button afresh from the selection and the
 * backpack.
 */
#include "ui/inventory/ShopWindow.h"

#include "catalogue/ItemSet.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "items/ShopSorter.h"
#include "player/IPlayer.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/inventory/ShopViewer.h"
#include "ui/localization/LocalizationController.h"
#include "ui/slots/SelectedItemViewer.h"

#include <stdexcept>

namespace Quorvale {

namespace {

// The amount takes the place of the "*" in the text, behind a line break: "Price*" becomes "Price"
// with the amount on the line below.
std::string CoinsLine(UIText key, int coins)
{
    return Main::Instance().GetLocalizationController().GetDescription(key, "\r\n" + Utils::ToReadableSIUnit(coins));
}

} // namespace

ShopWindow::ShopWindow(Engine::GameObject& object, InventoryGridController& grid)
    : _shopViewer(Layouts::Attach<ShopViewer>(object.Child("Viewer"), grid)),
      _buyButton(Ui::Find<Ui::Button>(object, "BuyButton")),
      _descriptionText(Ui::Find<Ui::Text>(object, "Description")),
      _playerCoinsText(Ui::Find<Ui::Text>(object, "Coins")),
      _priceText(Ui::Find<Ui::Text>(object, "Price")),
      _updateShopText(object.Child("Notice")),
      _portrait(Ui::Find<Ui::Image>(object, "Portrait"))
{
    _shopViewer.ItemSelected.Subscribe(*this, std::bind_front(&ShopWindow::OnItemSelected, this));
    OnClick(_buyButton, [this] { OnBuyClicked(); });
}

std::string_view ShopWindow::PictureOf(EntityId trader)
{
    // Everyone but the potion seller gets the guide's picture, even EntityId::None, so the group
    // window may ask before it has found a trader.
    return trader == EntityId::PotionSeller ? "Ui/PicturePotionSeller" : "Ui/PictureGuide";
}

void ShopWindow::Show(IPlayer& player, EntityId npc)
{
    // Checked before anything is changed, so a throw leaves the window as it was.
    if (npc != EntityId::Guide && npc != EntityId::PotionSeller)
        throw std::logic_error("unknown entity");
    _player = &player;
    _updateShopText.SetActive(npc == EntityId::Guide);
    _portrait.SetSpriteByName(PictureOf(npc));
    BaseWindow::Show();
    _shopViewer.Show(npc == EntityId::Guide ? ShopSorter::GetRotationItems() : ShopSorter::GetPotions());
    UpdateText();
    UpdateButtons();
}

void ShopWindow::Hide()
{
    _shopViewer.Hide();
    // The pointer refers to a cell of the viewer; dropping it keeps an old selection from carrying
    // over to the next trader.
    _selectedViewer = nullptr;
    BaseWindow::Hide();
}

ItemPtr ShopWindow::SelectedItem() const
{
    return _selectedViewer ? _selectedViewer->GetItem() : nullptr;
}

int ShopWindow::Coins() const
{
    return _player->GetBackpack()->GetItemCount(ItemId::GoldenCoin);
}

void ShopWindow::OnItemSelected(SelectedItemViewer& viewer, bool selected)
{
    if (selected)
        _selectedViewer = &viewer;
    else if (&viewer == _selectedViewer)
        _selectedViewer = nullptr;
    UpdateText();
    UpdateButtons();
}

void ShopWindow::UpdateText()
{
    const ItemPtr item = SelectedItem();
    _playerCoinsText.SetText(CoinsLine(UIText::CoinsAmount, Coins()));
    _descriptionText.SetText(item ? item->GetDescription(true, true) : "");
    _priceText.SetText(item ? CoinsLine(UIText::BuyPrice, item->BuyPrice()) : "");
}

void ShopWindow::UpdateButtons()
{
    // Having exactly the price is enough: with 30 coins an item for 30 can be bought, one for 31
    // cannot.
    _buyButton.GetGameObject().SetActive(SelectedItem() && Coins() >= SelectedItem()->BuyPrice());
}

void ShopWindow::OnBuyClicked()
{
    const ItemPtr item = SelectedItem();
    if (!item || Coins() < item->BuyPrice())
        return;
    IBackpack& backpack = *_player->GetBackpack();
    // Asked before the backpack is touched, so a full one costs no coins.
    if (Helper::CanSwapCount(*item, backpack) <= 0)
        return ItemAlerts::NoFreeSpace();

    backpack.AddItem(item, 1, OriginOfItem::Shop);
    backpack.RemoveItem(ItemSet::GetItem(ItemId::GoldenCoin), item->BuyPrice(), false);
    // The item stays selected, so the button must be judged again: from 100 coins at a price of
    // 40, two purchases leave 20 and the button goes.
    UpdateText();
    UpdateButtons();
}

} // namespace Quorvale
