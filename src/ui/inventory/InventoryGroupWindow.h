#pragma once

#include "catalogue/ids/EntityId.h"
#include "ui/framework/BaseWindow.h"

#include <memory>

namespace Quorvale {

class BackpackWindow;
class Chest;
class ChestWindow;
class CraftWindow;
class EquipmentWindow;
class IPlayer;
class InventoryGridController;
class ShopWindow;

// The window through which the player reaches items. It has five tabs, two of them only near a chest or a trader.
class InventoryGroupWindow final : public BaseWindow {
public:
    explicit InventoryGroupWindow(Engine::GameObject& object);

    // A tab, or the crafting tab's ingredients panel, has opened or closed.
    Engine::Event<BaseWindow&> SubWindowStateTriggered;

    void Init(IPlayer& player) { _player = &player; }

    // On the chest's tab when one stands near, else on the backpack's.
    void Show() override;
    void ShowChest(std::shared_ptr<Chest> chest);
    void OpenShop();
    void Hide() override;

    InventoryGridController& GridController() const { return _inventoryGridController; }
    CraftWindow& GetCraftWindow() const { return _craftWindow; }

private:
    struct Tab {
        Ui::Toggle& toggle;
        BaseWindow& window;
        std::function<void()> show;
    };

    void Open(std::shared_ptr<Chest> nearbyChest);
    void OnTabClicked(const Tab& tab);
    std::shared_ptr<Chest> GetNearbyChest() const;
    void FindNearbyTrader();

    InventoryGridController& _inventoryGridController;
    BackpackWindow& _backpackWindow;
    CraftWindow& _craftWindow;
    ChestWindow& _chestWindow;
    EquipmentWindow& _equipmentWindow;
    ShopWindow& _shopWindow;
    Tab _backpackTab, _craftTab, _chestTab, _equipmentTab, _shopTab;
    Ui::Image& _guideIcon;
    IPlayer* _player = nullptr;
    BaseWindow* _currentOpenWindow = nullptr;
    std::shared_ptr<Chest> _nearbyChest;
    EntityId _npcEntityId = EntityId::None;
};

} // namespace Quorvale
