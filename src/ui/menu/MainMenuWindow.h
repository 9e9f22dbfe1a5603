#pragma once

#include "ui/framework/BaseWindow.h"

#include <memory>
#include <string>

namespace Quorvale {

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
enum class Difficulty;
struct PlayerData;
struct WorldIdentity;

// The root of the menu scene: it owns the menu's windows, leads from one to the next and ends by entering a world.
class MainMenuWindow final : public BaseWindow {
public:
    static MainMenuWindow& Create();

    explicit MainMenuWindow(Engine::GameObject& object);

private:
    void Awake() override;
    void Update() override;

    void WireNavigation();
    void WireSaveLists();
    void OnStateTriggered(BaseWindow& window);
    void OnBackClicked(BaseWindow& window);
    void ShowPreviousWindow();

    void OnPlayClicked();
    void OnTutorialClicked();
    void LoadRandomWorld(bool tutorial);
    void OnCreatePlayerRequested(std::shared_ptr<PlayerData> player);
    void OnPlayerNameEntered(const std::string& name);
    void OnNewWorldClicked();
    void OnWorldNameEntered(const std::string& name, Difficulty difficulty);
    bool LoadWorld(const WorldIdentity& identity, bool isTutorial, Difficulty difficulty);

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
    BaseWindow* _activeWindow = nullptr;         // opened last
    BaseWindow* _previousActiveWindow = nullptr; // closed last
    std::shared_ptr<PlayerData> _selectedPlayer;
    std::shared_ptr<PlayerData> _tempData; // a new player who has no name yet
    Engine::Connection _onNameEntered;
};

} // namespace Quorvale
