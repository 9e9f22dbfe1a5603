#pragma once

#include "catalogue/ItemPtr.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class EquipmentViewer;
class IPlayer;
class SelectedItemViewer;

// The tab of what the player wears, and what that adds up to. Pieces are taken off here, and put on in the backpack.
class EquipmentWindow final : public BaseWindow {
public:
    explicit EquipmentWindow(Engine::GameObject& object);

    using BaseWindow::Show;
    void Show(IPlayer& player);
    void Hide() override;

private:
    void OnItemSelected(SelectedItemViewer& viewer, bool selected);
    void OnDisarmClicked();
    void UpdateButtons();
    void UpdateStats();

    EquipmentViewer& _equipmentViewer;
    Ui::Button& _disarmButton;
    Ui::Text& _attackText;
    Ui::Text& _defenceText;
    Ui::Text& _speedText;
    IPlayer* _player = nullptr;
    SelectedItemViewer* _selectedViewer = nullptr;
    Engine::Connections _equipmentEvents;
};

} // namespace Quorvale
