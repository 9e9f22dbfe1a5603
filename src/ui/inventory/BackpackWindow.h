#pragma once

#include "ui/inventory/BaseBackpackWindow.h"

#include <memory>

namespace Quorvale {

class Chest;
class ConfirmWindow;
class InventoryGridController;

// The backpack's tab, from which a stack can also be worn, put into a chest nearby or sold.
class BackpackWindow final : public BaseBackpackWindow {
public:
    BackpackWindow(Engine::GameObject& object, InventoryGridController& grid);

    using BaseBackpackWindow::Show;
    void Show(IPlayer& player, std::shared_ptr<Chest> nearbyChest);
    void Hide() override;

private:
    void UpdateButtons() override;
    void OnEquipClicked();
    void OnDepositClicked();
    void OnSellClicked();
    void OnConfirmYesClicked();

    Ui::Text& _title;
    Ui::Button& _equipButton;
    Ui::Button& _depositButton;
    Ui::Button& _sellButton;
    ConfirmWindow& _confirmWindow;
    std::shared_ptr<Chest> _nearbyChest;
};

} // namespace Quorvale
