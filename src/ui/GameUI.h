#pragma once

#include "catalogue/ids/EntityId.h"
#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "ui/InfoView.h"
#include "ui/Toolkit.h"

#include <memory>
#include <string>

namespace Quorvale {

class AlertTextController;
class BaseWindow;
class Chest;
class DeathWindow;
class FinishingRewardedVideoWindow;
class GuideWindow;
class ILivingCreature;
class IPlayerClient;
class InGameMenu;
class InventoryGroupWindow;
class QuestWindow;
class RewardedVideoWindow;
class SettingsWindow;
class WorldMapWindow;

// The root of the game scene's windows. While one of them is open the player cannot act and the game's clock stands
// still. A flow closes one window before it opens the next.
class GameUI final : public Engine::Behaviour {
public:
    static GameUI& Create();
    // Null outside the game scene.
    static GameUI* Instance();
    static bool InTutorial();
    // The loading screen or an advertisement lies over the game, and keys must not reach through it.
    static bool IsCovered();

    explicit GameUI(Engine::GameObject& object);

    Engine::Event<BaseWindow&, bool> WindowOpened;    // (window, opened)
    Engine::Event<BaseWindow&, bool> SubWindowOpened; // the same for the tabs of the inventory

    void Init(IPlayerClient& player);

    InventoryGroupWindow& InventoryWindow() const { return _inventoryWindow; }
    WorldMapWindow& GetWorldMapWindow() const { return _worldMapWindow; }
    // The window that opened last, which may have closed since.
    BaseWindow* ActiveWindow() const { return _activeWindow; }
    // The character whose window or shop is in use.
    EntityId NpcEntityId() const { return _npcEntityId; }
    void SetNpcEntityId(EntityId id) { _npcEntityId = id; }

    void ShowInGameMenu();
    // Opens the inventory, or closes it.
    void ProcessInventory();
    void OpenChest(std::shared_ptr<Chest> chest);
    void OpenShop();
    void ShowNPCWindow(const ILivingCreature& npc);
    void ShowDeathMenu();
    void ShowQuestJournal();
    void ShowRewardedVideoMenu();
    // Pays that many coins.
    void ShowRewardWindow(int reward);
    // The map fades in with the pinch that opens it.
    void ShowWorldMap() { OpenWorldMap(true); }
    // For two seconds, in `textField` or, with none, on a plaque of its own.
    void ShowAlert(Ui::Text* textField, std::string text, InfoView infoView);
    // The plaque of the alert just shown keeps off what the finger is on, a rectangle of the screen.
    void KeepAlertClearOf(const Rect& touched);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void WireRewards();
    void WatchWindow(BaseWindow& window);
    void OnWindowStateTriggered(BaseWindow& window);
    void OpenWorldMap(bool byZoom);
    void ExitToMainMenu();
    Engine::Routine WaitAndResurrect();

    InventoryGroupWindow& _inventoryWindow;
    InGameMenu& _inGameMenu;
    SettingsWindow& _settingsWindow;
    DeathWindow& _deathWindow;
    GuideWindow& _guideWindow;
    QuestWindow& _questWindow;
    RewardedVideoWindow& _rewardedVideoWindow;
    FinishingRewardedVideoWindow& _finishingRewardedVideoWindow;
    WorldMapWindow& _worldMapWindow;
    AlertTextController& _alertTextController;
    EntityId _npcEntityId = EntityId::None;
    IPlayerClient* _player = nullptr; // from Init until the world is being left
    BaseWindow* _activeWindow = nullptr;
};

} // namespace Quorvale
