#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/EntityId.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class IPlayer;
class InventoryGridController;
class SelectedItemViewer;
class ShopViewer;

// The tab in which the guide or the potion seller sells, one item a tap.
class ShopWindow final : public BaseWindow {
public:
    ShopWindow(Engine::GameObject& object, InventoryGridController& grid);

    // The name of a sprite.
    static std::string_view PictureOf(EntityId trader);

    using BaseWindow::Show;
    // Throws for a character who is no trader.
    void Show(IPlayer& player, EntityId npc);
    void Hide() override;

private:
    void OnItemSelected(SelectedItemViewer& viewer, bool selected);
    void OnBuyClicked();
    void UpdateText();
    void UpdateButtons();
    ItemPtr SelectedItem() const;
    int Coins() const;

    ShopViewer& _shopViewer;
    Ui::Button& _buyButton;
    Ui::Text& _descriptionText;
    Ui::Text& _playerCoinsText;
    Ui::Text& _priceText;
    Engine::GameObject& _updateShopText;
    Ui::Image& _portrait;
    IPlayer* _player = nullptr;
    SelectedItemViewer* _selectedViewer = nullptr;
};

} // namespace Quorvale
