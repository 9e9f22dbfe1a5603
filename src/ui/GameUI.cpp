/*
 * Builds the game scene's windows under one root and ties their events together. Each window's
 * state change goes through OnWindowStateTriggered, which stops the clock and the player when a
 * window opens and lets them go on when none is left open. Init supplies the player and must come
 * before the windows are used; with no player, state changes and Escape are ignored. Leaving for
 * the main menu gives up the player first, then hands the unloading of the world to a routine that
 * runs on the main instance.
 */
#include "ui/GameUI.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/input/Input.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "services/AdvertisingController.h"
#include "ui/ILoadingScreen.h"
#include "ui/framework/AlertTextController.h"
#include "ui/framework/DragThresholdController.h"
#include "ui/framework/Layouts.h"
#include "ui/game/DeathWindow.h"
#include "ui/game/GuideWindow.h"
#include "ui/game/InGameMenu.h"
#include "ui/inventory/InventoryGroupWindow.h"
#include "ui/map/WorldMapWindow.h"
#include "ui/menu/SettingsWindow.h"
#include "ui/quests/FinishingRewardedVideoWindow.h"
#include "ui/quests/QuestWindow.h"
#include "ui/quests/RewardedVideoWindow.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <ranges>
#include <utility>

namespace Quorvale {

namespace {

constexpr float DeathPause = 5;
constexpr float PauseAfterEachChunk = 0.25f;
constexpr float PauseBeforeEjecting = 0.5f;

GameUI* instance = nullptr;

// The topmost.
BaseWindow* FindOpenWindow(const Engine::GameObject& root)
{
    // Walks the children from last to first, so of two open windows the later child is found.
    for (const Engine::GameObject* child : root.Children() | std::views::reverse) {
        if (auto* window = child->GetComponent<BaseWindow>(); window && window->IsOpen())
            return window;
    }
    return nullptr;
}

Engine::Routine UnloadAndEject()
{
    IMainInstance& main = Main::Instance();
    // The positions are copied first because the loop below destroys chunks and waits between
    // them, and the world's own collection must not be iterated while it changes.
    std::vector<Vector1i> positions;
    for (const IChunk* chunk : main.GetWorld().Chunks())
        positions.push_back(chunk->WorldPos());

    // Unloading is spread over time: 8 chunks take about 2 seconds, and half a second more passes
    // before the game is ejected.
    for (Vector1i position : positions) {
        main.GetWorld().DestroyChunk(position);
        co_await Engine::Seconds{PauseAfterEachChunk};
    }
    co_await Engine::Seconds{PauseBeforeEjecting};
    main.GetLoadingScreen().Complete(LoadingScreenType::DestroyChunk);
    main.EjectGame();
}

} // namespace

GameUI& GameUI::Create()
{
    auto& root = Layouts::Make<GameUI>("GameUI");
    root.GetGameObject().AddComponent<DragThresholdController>();
    root.GetGameObject().SetActive(true);
    return root;
}

GameUI* GameUI::Instance()
{
    return instance;
}

// Members are initialised in the order the header declares them, whatever the order of this list.
// The header therefore decides the order in which the windows are built under the root, and with
// it which one FindOpenWindow meets first.
GameUI::GameUI(Engine::GameObject& object)
    : _inventoryWindow(Layouts::Make<InventoryGroupWindow>("InventoryWindow", &object)),
      _inGameMenu(Layouts::Make<InGameMenu>("MenuWindow", &object)),
      _settingsWindow(Layouts::Make<SettingsWindow>("SettingsWindow", &object)),
      _deathWindow(Layouts::Make<DeathWindow>("DeathMenu", &object)),
      _guideWindow(Layouts::Make<GuideWindow>("GuideWindow", &object)),
      _questWindow(Layouts::Make<QuestWindow>("QuestWindow", &object)),
      _rewardedVideoWindow(Layouts::Make<RewardedVideoWindow>("RewardedVideoWindow", &object)),
      _finishingRewardedVideoWindow(Layouts::Make<FinishingRewardedVideoWindow>("RewardWindow", &object)),
      _worldMapWindow(Layouts::Make<WorldMapWindow>("WorldMapWindow", &object)),
      _alertTextController(Layouts::Attach<AlertTextController>(object))
{
    _settingsWindow.RemoveCreditsButton();
}

void GameUI::Awake()
{
    instance = this;
}

void GameUI::OnDestroy()
{
    // If another GameUI has already taken the place, the old one's end must not clear it.
    if (instance == this)
        instance = nullptr;
}

void GameUI::Init(IPlayerClient& player)
{
    _player = &player;
    // Once the game is ejected the pointer must not be used; the methods that need a player check
    // for null.
    Main::Instance().GameEjected.Subscribe(*this, [this] { _player = nullptr; });

    _inventoryWindow.Init(player);
    WatchWindow(_inventoryWindow);
    _inventoryWindow.BackClicked.Subscribe(*this, [this](BaseWindow&) { ProcessInventory(); });
    // Tabs are reported through an event of their own and not watched as windows, so switching
    // between them neither pauses nor resumes the game.
    _inventoryWindow.SubWindowStateTriggered.Subscribe(
        *this, [this](BaseWindow& tab) { SubWindowOpened.Raise(tab, tab.IsOpen()); });

    WatchWindow(_inGameMenu);
    _inGameMenu.BackClicked.Subscribe(*this, [](BaseWindow& window) { window.Hide(); });
    _inGameMenu.BackToGameClicked.Subscribe(*this, [this] { _inGameMenu.Hide(); });
    _inGameMenu.ToMainMenuClicked.Subscribe(*this, [this] { ExitToMainMenu(); });
    _inGameMenu.WorldMapClicked.Subscribe(*this, [this] { OpenWorldMap(false); });
    _inGameMenu.OpenSettingsClicked.Subscribe(*this, [this] {
        _inGameMenu.Hide();
        _settingsWindow.Show();
    });

    WatchWindow(_settingsWindow);
    // Settings are reached from the in-game menu, so going back leads there and not into the game.
    _settingsWindow.BackClicked.Subscribe(*this, [this](BaseWindow&) {
        _settingsWindow.Hide();
        _inGameMenu.Show();
    });

    WatchWindow(_worldMapWindow);
    _worldMapWindow.BackClicked.Subscribe(*this, [](BaseWindow& window) { window.Hide(); });
    _worldMapWindow.Init(*player.GetWorldMap());

    WireRewards();
    WatchWindow(_deathWindow);
    WatchWindow(_guideWindow);
    _guideWindow.ShopClicked.Subscribe(*this, [this] { OpenShop(); });
}

void GameUI::WireRewards()
{
    WatchWindow(_questWindow);
    _questWindow.BackClicked.Subscribe(*this, [](BaseWindow& window) { window.Hide(); });
    WatchWindow(_rewardedVideoWindow);
    _rewardedVideoWindow.BackClicked.Subscribe(*this, [this](BaseWindow&) { _rewardedVideoWindow.Hide(); });
    _rewardedVideoWindow.WatchButtonClicked.Subscribe(*this, [this] { _rewardedVideoWindow.Hide(); });
    WatchWindow(_finishingRewardedVideoWindow);

    // Posted, so that the window opens after the advertisement has let go of the game.
    const auto post = [this](std::function<void()> task) {
        // Wraps a task in a handler that queues it for the main thread each time the event is
        // raised, instead of running it inside the event.
        return [this, task] { ThreadProcessor::Instance().AddTask(*this, task, Priority::MainThread); };
    };
    AdvertisingController& ads = AdvertisingController::Instance();
    ads.OnRewardVideoWatch.Subscribe(*this, post([this, &ads] {
        // Reset before the window shows, because a closing window leaves the clock stopped for as
        // long as IsAppPausedByAds is true.
        ads.ResetPauseFlag();
        ShowRewardWindow(ads.RewardCost());
    }));
    const auto collectSoon =
        post([this] { _finishingRewardedVideoWindow.DelayedHide(FinishingRewardedVideoWindow::Delay); });
    // Whichever of these three events comes, the reward window gets the same delayed hide.
    for (const auto* event : {&ads.OnRewardVideoClosed, &ads.OnRewardVideoShown, &ads.OnInterstitialClose})
        event->Subscribe(*this, collectSoon);
}

void GameUI::WatchWindow(BaseWindow& window)
{
    window.StateTriggered.Subscribe(*this, [this](BaseWindow& changed) { OnWindowStateTriggered(changed); });
}

void GameUI::OnWindowStateTriggered(BaseWindow& window)
{
    // Without a player the game is being left or has not been set up, and a closing window must
    // not restart the clock.
    if (!_player)
        return;
    _alertTextController.EndAlert(); // it spoke of what was on the screen before
    IFrameEvents& clock = Main::Instance().GetFrameEvents();
    if (window.IsOpen()) {
        _player->GetPlayerController().Disable();
        clock.Pause();
        WindowOpened.Raise(window, true);
        // Set after the event, so handlers of WindowOpened still see the previous window as the
        // active one.
        _activeWindow = &window;
        return;
    }

    // Two fingers can open two windows in one frame.
    if (BaseWindow* other = FindOpenWindow(GetGameObject())) {
        // The game stays paused for the window that is left. If the inventory and the map are both
        // open and the map closes, the inventory becomes active and the next Escape goes to it.
        _activeWindow = other;
    } else {
        _player->GetPlayerController().Enable();
        // An advertisement may still be holding the game. The player's controls come back here,
        // but the clock stays stopped.
        if (!AdvertisingController::Instance().IsAppPausedByAds())
            clock.Unpause();
    }
    WindowOpened.Raise(window, false);
}

void GameUI::Update()
{
    // The order matters: the player is tested before InTutorial, which reads the world's data, so
    // with no player the world is not asked.
    if (!Engine::Input::WasPressed(Engine::Key::Escape) || !_player || InTutorial() || IsCovered())
        return;
    // _activeWindow keeps pointing at the last window after it closes, hence the IsOpen test. With
    // none open, Escape brings up the in-game menu.
    if (_activeWindow && _activeWindow->IsOpen())
        _activeWindow->RaiseSystemBackButtonClicked();
    else
        ShowInGameMenu();
}

bool GameUI::IsCovered()
{
    return Main::Instance().GetLoadingScreen().IsShown() || AdvertisingController::Instance().IsAppPausedByAds();
}

bool GameUI::InTutorial()
{
    return Main::Instance().GetWorld().GetWorldData().isTutorial;
}

void GameUI::ShowInGameMenu()
{
    _inGameMenu.Show();
}

void GameUI::ProcessInventory()
{
    // The inventory's own back button leads here too, so either way of closing it reaches the
    // interstitial check below; the tutorial is spared that.
    if (!_inventoryWindow.IsOpen())
        return _inventoryWindow.Show();
    _inventoryWindow.Hide();
    if (!InTutorial())
        AdvertisingController::Instance().ShowWithTimeCheckInterstitial(false);
}

void GameUI::OpenChest(std::shared_ptr<Chest> chest)
{
    _inventoryWindow.ShowChest(std::move(chest));
}

void GameUI::OpenShop()
{
    _inventoryWindow.OpenShop();
}

void GameUI::ShowNPCWindow(const ILivingCreature& npc)
{
    const EntityId id = npc.GetEntityId();
    // For other creatures nothing happens and the last recorded id stays.
    if (id != EntityId::Guide && id != EntityId::PotionSeller)
        return;
    if (!InTutorial())
        _guideWindow.Show(id);
    // Recorded in the tutorial as well, where the guide window is not shown.
    _npcEntityId = id;
}

void GameUI::OpenWorldMap(bool byZoom)
{
    // The map needs the player to show, and there is none once the exit has begun.
    if (!_player)
        return;
    _inGameMenu.Hide();
    _worldMapWindow.Show(*_player, byZoom);
}

void GameUI::ShowQuestJournal()
{
    if (!_player)
        return;
    _inGameMenu.Hide();
    _questWindow.Show(*_player->GetQuestJournal());
}

void GameUI::ShowRewardedVideoMenu()
{
    _rewardedVideoWindow.Show();
}

void GameUI::ShowRewardWindow(int reward)
{
    _finishingRewardedVideoWindow.Show(_player, reward);
}

void GameUI::ShowDeathMenu()
{
    StartRoutine(WaitAndResurrect());
}

Engine::Routine GameUI::WaitAndResurrect()
{
    _deathWindow.Show();
    co_await Engine::Seconds{DeathPause};
    // Hiding comes first: if no other window is open, it gives the controls back and starts the
    // clock before the player is resurrected.
    _deathWindow.Hide();
    // Tested again after the wait, because the player may have been given up in those five
    // seconds.
    if (_player)
        _player->Resurect();
}

void GameUI::ShowAlert(Ui::Text* textField, std::string text, InfoView infoView)
{
    _alertTextController.ShowAlert(textField, std::move(text), infoView);
}

void GameUI::KeepAlertClearOf(const Rect& touched)
{
    _alertTextController.KeepClearOf(touched);
}

void GameUI::ExitToMainMenu()
{
    // From here on no window resumes the game, and the exit cannot begin again.
    IPlayerClient* player = std::exchange(_player, nullptr);
    // A second click finds the pointer already null and ends here, so the world is not left twice.
    if (!player)
        return;
    IMainInstance& main = Main::Instance();
    // The chunks are counted now, before the exit begins to destroy them: 40 loaded chunks make 40
    // steps. All three entries are put up before ExitWorld is called.
    main.GetLoadingScreen().Show(static_cast<int>(main.GetWorld().Chunks().size()), LoadingScreenType::DestroyChunk);
    main.GetLoadingScreen().Show(1, LoadingScreenType::Blocker);
    main.GetLoadingScreen().Show(1, LoadingScreenType::Save);
    // Chunks are unloaded only from ExitWorld's callback. The routine is started on the main
    // instance and not on this object, so it does not depend on the game scene's UI.
    main.GetWorld().ExitWorld(player, [&main] { Engine::StartRoutine(main, UnloadAndEject()); });
}

} // namespace Quorvale
