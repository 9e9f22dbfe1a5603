#pragma once

#include "ui/inventory/BaseBackpackWindow.h"

#include <memory>

namespace Quorvale {

class Chest;
class InventoryGridController;

// A chest's tab, with the transfers between it and the backpack.
class ChestWindow final : public BaseBackpackWindow {
public:
    ChestWindow(Engine::GameObject& object, InventoryGridController& grid);

    using BaseBackpackWindow::Show;
    void Show(IPlayer& player, std::shared_ptr<Chest> chest);
    // Unlocks the chest.
    void Hide() override;

private:
    void UpdateButtons() override;
    void OnGetClicked();
    void OnPutAllClicked();
    void OnGetAllClicked();
    void AfterTaking();

    Ui::Text& _title;
    Ui::Button& _getButton;
    std::shared_ptr<Chest> _chest;
};

} // namespace Quorvale
