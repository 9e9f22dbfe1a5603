#pragma once

#include "ui/framework/BaseWindow.h"
#include "world/Difficulty.h"

#include <string>

namespace Quorvale {

class AchievementsWindow;
class CreditsWindow;
class DeleteWindow;
class EnterWindow;
class LanguageWindow;
class PlayWindow;
class PlayerWindow;
class QuitWindow;
class RateUsWindow;
class SettingsWindow;
class WorldWindow;
struct PlayerData;

// The root of the menu scene: it owns the menu's windows, leads from one to the next and ends by entering a world.
class MainMenuWindow final : public BaseWindow {
public:
    // Built in one frame and woken in the next: on a slow phone each takes the best part of one.
    static Engine::Routine Create();
    // Its layouts and its windows', read and worked out in the frames before Create.
    static Engine::Routine PrepareLayouts();

    explicit MainMenuWindow(Engine::GameObject& object);

private:
    void Awake() override;
    void Update() override;

    void WireNavigation();
    void WireSaveLists();
    void OnStateTriggered(BaseWindow& window);
    void OnBackClicked(BaseWindow& window);

    void OnPlayClicked();
    void LoadRandomWorld(bool tutorial);
    void OnCreatePlayerRequested(const PlayerData& player);
    void OnPlayerNameEntered(PlayerData player, const std::string& name);
    void OnNewWorldClicked();
    void OnWorldNameEntered(const std::string& name, Difficulty difficulty);

    PlayWindow& _playWindow;
    PlayerWindow& _playerWindow;
    WorldWindow& _worldWindow;
    DeleteWindow& _deleteWindow;
    RateUsWindow& _rateUsWindow;
    QuitWindow& _quitWindow;
    EnterWindow& _enterWindow;
    SettingsWindow& _settingsWindow;
    CreditsWindow& _creditsWindow;
    LanguageWindow& _languageWindow;
    AchievementsWindow& _achievementsWindow;
    BaseWindow* _activeWindow = nullptr;         // opened last
    BaseWindow* _previousActiveWindow = nullptr; // closed last
    Engine::Connection _onNameEntered;
};

} // namespace Quorvale
