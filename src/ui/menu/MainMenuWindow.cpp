/*
 * Builds the menu's windows under one root and steers between them. The windows raise events, and
 * the handlers wired in Awake decide which window closes and which opens next. State changes
 * record the window opened last and the one closed last, which Escape and some back buttons rely
 * on. A new world, random or named, first gets an identity, then has its parts downloaded and is
 * created only after that; if it cannot be had, the player returns to the window that led there.
 */
#include "ui/menu/MainMenuWindow.h"

#include "core/Main.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "persistence/WorldHelper.h"
#include "persistence/players/PlayerSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "services/games/AchievementsWindow.h"
#include "services/games/LocalGamesService.h"
#include "ui/ILoadingScreen.h"
#include "ui/ISoundController.h"
#include "ui/framework/DragThresholdController.h"
#include "ui/framework/Layouts.h"
#include "ui/localization/LocalizationController.h"
#include "ui/menu/CreditsWindow.h"
#include "ui/menu/DeleteWindow.h"
#include "ui/menu/EnterWindow.h"
#include "ui/menu/LanguageWindow.h"
#include "ui/menu/PlayWindow.h"
#include "ui/menu/PlayerWindow.h"
#include "ui/menu/QuitWindow.h"
#include "ui/menu/RateUsWindow.h"
#include "ui/menu/SettingsWindow.h"
#include "ui/menu/WorldDownload.h"
#include "ui/menu/WorldWindow.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

// Saves the player and chooses them for the next world. One who cannot be saved can still play.
void AdoptNewPlayer(PlayerData player, const std::string& name)
{
    // LoadRandomWorld passes no name, so its player gets a random nickname here, as does one whose
    // entered name is empty.
    player.name = name.empty() ? Main::Instance().GetLocalizationController().GetRandomNickName() : name;
    // The guard keeps a failed save from skipping the registration below. The record is moved only
    // there, because the save still reads it.
    Engine::Log::Guard("saving a new player", [&] { PlayerSerializer::Serialize(player); });
    Main::Instance().GetWorld().RegisterPlayer(std::move(player));
}

// Hiding comes first, so `from` has been noted as the window closed last by the time `to` opens.
void Switch(BaseWindow& from, BaseWindow& to)
{
    from.Hide();
    to.Show();
}

} // namespace

Engine::Routine MainMenuWindow::PrepareLayouts()
{
    // These must match the names that Create and the constructor pass to Layouts::Make, so a new
    // window needs an entry here too. The array is static because the returned routine may read it
    // after this call has ended.
    static constexpr std::string_view Names[] = {"MainMenuWindow",    "PlayWindow",          "SelectPlayerWindow",
                                                 "SelectWorldWindow", "ConfirmDeleteWindow", "RateUsWindow",
                                                 "QuitWindow",        "EnterWindow",         "SettingsWindow",
                                                 "CreditsWindow",     "LanguageWindow",      "AchievementsWindow"};
    return Layouts::Prepare(Names);
}

Engine::Routine MainMenuWindow::Create()
{
    auto& menu = Layouts::Make<MainMenuWindow>("MainMenuWindow");
    menu.GetGameObject().AddComponent<DragThresholdController>();
    // A handle rather than the reference is kept across the frame: the menu may be gone when the
    // routine resumes, and then there is nothing to wake.
    Engine::Handle<Engine::GameObject> built(menu.GetGameObject());
    co_await Engine::NextFrame{};
    if (Engine::GameObject* object = built.Get())
        object->SetActive(true);
}

MainMenuWindow::MainMenuWindow(Engine::GameObject& object)
    : _playWindow(Layouts::Make<PlayWindow>("PlayWindow", &object)),
      _playerWindow(Layouts::Make<PlayerWindow>("SelectPlayerWindow", &object)),
      _worldWindow(Layouts::Make<WorldWindow>("SelectWorldWindow", &object)),
      _deleteWindow(Layouts::Make<DeleteWindow>("ConfirmDeleteWindow", &object)),
      _rateUsWindow(Layouts::Make<RateUsWindow>("RateUsWindow", &object)),
      _quitWindow(Layouts::Make<QuitWindow>("QuitWindow", &object)),
      _enterWindow(Layouts::Make<EnterWindow>("EnterWindow", &object)),
      _settingsWindow(Layouts::Make<SettingsWindow>("SettingsWindow", &object)),
      _creditsWindow(Layouts::Make<CreditsWindow>("CreditsWindow", &object)),
      _languageWindow(Layouts::Make<LanguageWindow>("LanguageWindow", &object)),
      _achievementsWindow(Layouts::Make<AchievementsWindow>("AchievementsWindow", &object))
{
    _playWindow.GetGameObject().SetActive(true);
}

void MainMenuWindow::Awake()
{
    BaseWindow::Awake();
    WireNavigation();
    WireSaveLists();
    // This has to follow the wiring. If the window opens, its OnOpen event hides the play window,
    // and without a subscriber both would be showing.
    _rateUsWindow.Show();
    Main::Instance().GetSoundController().SetMenuSound();
}

void MainMenuWindow::WireNavigation()
{
    for (BaseWindow* window : std::initializer_list<BaseWindow*>{
             &_playWindow, &_playerWindow, &_worldWindow, &_deleteWindow, &_rateUsWindow, &_quitWindow, &_enterWindow,
             &_settingsWindow, &_creditsWindow, &_languageWindow, &_achievementsWindow}) {
        window->BackClicked.Subscribe(*this, [this](BaseWindow& sender) { OnBackClicked(sender); });
        // The quit window stays out of the tracking, so it never becomes the active or the
        // previous window. Its back button is still handled above.
        if (window != &_quitWindow)
            window->StateTriggered.Subscribe(*this, [this](BaseWindow& sender) { OnStateTriggered(sender); });
    }
    _rateUsWindow.OnOpen.Subscribe(*this, [this] { _playWindow.Hide(); });
    _playWindow.PlayClicked.Subscribe(*this, [this] { OnPlayClicked(); });
    _playWindow.TutorialClicked.Subscribe(*this, [this] { LoadRandomWorld(true); });
    _playWindow.SettingsClicked.Subscribe(*this, [this] { Switch(_playWindow, _settingsWindow); });
    _playWindow.SelectLanguageClicked.Subscribe(*this, [this] { Switch(_playWindow, _languageWindow); });
    _settingsWindow.CreditsClicked.Subscribe(*this, [this] { Switch(_settingsWindow, _creditsWindow); });
    LocalGamesService& games = LocalGamesService::Instance();
    // The descriptions and states are fetched at each request, so the window opens with the
    // achievements as they stand then.
    games.ListRequested.Subscribe(*this, [this, &games] {
        _playWindow.Hide();
        _achievementsWindow.Show(games.Descriptions(), games.States());
    });
}

void MainMenuWindow::WireSaveLists()
{
    // PlayerWindow has registered the player with the world before raising this, so all that is
    // left is to move on to the worlds.
    _playerWindow.PlayerSelected.Subscribe(*this, [this](const PlayerData&) { Switch(_playerWindow, _worldWindow); });
    _playerWindow.CreatePlayerRequested.Subscribe(
        *this, [this](const PlayerData& player) { OnCreatePlayerRequested(player); });
    _playerWindow.PlayerDeleteRequested.Subscribe(*this, [this](const PlayerData& player) {
        _playerWindow.Hide();
        _deleteWindow.Show(player);
    });
    // Deleting comes before the switch because the player window reads the saved players again
    // when shown; the other way round, the deleted one would still be listed. Worlds are handled
    // in the same order below.
    _deleteWindow.PlayerDeleted.Subscribe(*this, [this](const PlayerData& player) {
        WorldHelper::DeletePlayer(player.id);
        Switch(_deleteWindow, _playerWindow);
    });

    _worldWindow.NewWorldClicked.Subscribe(*this, [this] { OnNewWorldClicked(); });
    _worldWindow.WorldDeleteRequested.Subscribe(*this, [this](const WorldData& world) {
        _worldWindow.Hide();
        _deleteWindow.Show(world);
    });
    _deleteWindow.WorldDeleted.Subscribe(*this, [this](const WorldData& world) {
        WorldHelper::DeleteWorld(world.worldId);
        Switch(_deleteWindow, _worldWindow);
    });
}

void MainMenuWindow::Update()
{
    // Escape does nothing while the loading screen is up, so no window can open or go back in the
    // middle of a download or an entry.
    if (!Engine::Input::WasPressed(Engine::Key::Escape) || Main::Instance().GetLoadingScreen().IsShown())
        return;
    // Escape acts as the back button of the open window: in the settings it leads to the title
    // screen. On the title screen, or when the window opened last has closed, it asks about
    // quitting.
    if (_activeWindow && _activeWindow->IsOpen() && _activeWindow != &_playWindow)
        _activeWindow->RaiseSystemBackButtonClicked();
    else
        Switch(_playWindow, _quitWindow);
}

// Reads the window's state after the change: an open one becomes the active window, a closed one
// the previous. The pointers are independent, so closing a window does not clear _activeWindow,
// and Update has to check IsOpen as well.
void MainMenuWindow::OnStateTriggered(BaseWindow& window)
{
    (window.IsOpen() ? _activeWindow : _previousActiveWindow) = &window;
}

void MainMenuWindow::OnBackClicked(BaseWindow& window)
{
    if (&window == &_deleteWindow || &window == &_enterWindow) {
        // Leaving the name entry drops its pending handler, so a name typed later for a world is
        // not also taken for a player.
        _onNameEntered.Disconnect();
        // Showing must come before hiding. Hiding records this window as the one closed last, so
        // in the other order it would reopen itself instead of the list it was opened from.
        _previousActiveWindow->Show();
        window.Hide();
    } else if (&window == &_worldWindow) {
        // From here on the targets are fixed, because the window closed last need not be the right
        // one: after a world is deleted, that is the delete window, yet back must still lead to
        // the players.
        Switch(window, _playerWindow);
    } else if (&window == &_creditsWindow) {
        Switch(window, _settingsWindow);
    } else {
        Switch(window, _playWindow);
    }
}

void MainMenuWindow::OnPlayClicked()
{
    PrefsManager& prefs = Main::Instance().GetPrefsManager();
    // Once the first-time flag is cleared, play leads through the player and world lists. Until
    // then it goes straight into a random world with a new player.
    if (!prefs.FirstTimeComponent.Get())
        return Switch(_playWindow, _playerWindow);
    LoadRandomWorld(!prefs.TutorialComponent.Get());
}

void MainMenuWindow::LoadRandomWorld(bool tutorial)
{
    _playWindow.Hide();
    PrefsManager& prefs = Main::Instance().GetPrefsManager();
    // Read before CreateRandomWorld, so that `failed` can put back the value from before this
    // attempt.
    const int lastCreated = prefs.LastCreatedWorldComponent.Get();
    const WorldIdentity identity = WorldHelper::CreateRandomWorld(tutorial);
    // Captures by value, since it may run many frames after this function has returned. For the
    // same reason the preferences are looked up again inside.
    auto enter = [this, identity, tutorial] {
        PrefsManager& prefs = Main::Instance().GetPrefsManager();
        prefs.FirstTimeComponent.Set(false);
        if (tutorial)
            prefs.TutorialComponent.Set(false);
        // The player is adopted inside the load callback, and only when the world was created.
        // That registers them before EnterWorld initialises the world, and a failed creation
        // leaves no stray player behind.
        const bool entered = WorldWindow::EnterWorld([&] {
            auto world = WorldHelper::CreateWorld(identity, tutorial, Difficulty::Normal);
            if (world)
                AdoptNewPlayer(PlayerData::CreateNew({}), {});
            return world;
        });
        if (!entered)
            _playWindow.Show();
    };
    // A world that could not be had leaves the next one's template where it was.
    auto failed = [this, lastCreated] {
        Main::Instance().GetPrefsManager().LastCreatedWorldComponent.Set(lastCreated);
        _playWindow.Show();
    };
    StartRoutine(EnterOnceDownloaded(WorldParts(identity.seed), enter, failed));
}

void MainMenuWindow::OnCreatePlayerRequested(const PlayerData& player)
{
    // The enter window serves both player and world names, so the handler is subscribed for one
    // entry and kept in _onNameEntered. Finishing or going back disconnects it. The difficulty
    // means nothing for a player and is ignored.
    _onNameEntered = _enterWindow.EditEnded.Subscribe(
        [this, player](const std::string& name, Difficulty) { OnPlayerNameEntered(player, name); });
    _playerWindow.Hide();
    _enterWindow.Show(EnterNameWindowType::PlayerName);
}

// The record is taken by value because the caller passes the copy held in the handler, which
// disconnecting may destroy.
void MainMenuWindow::OnPlayerNameEntered(PlayerData player, const std::string& name)
{
    _onNameEntered.Disconnect();
    AdoptNewPlayer(std::move(player), name);
    Switch(_enterWindow, _worldWindow);
}

void MainMenuWindow::OnNewWorldClicked()
{
    // Same one-entry subscription as for a player, but here the difficulty is passed on.
    _onNameEntered = _enterWindow.EditEnded.Subscribe(
        [this](const std::string& name, Difficulty difficulty) { OnWorldNameEntered(name, difficulty); });
    _worldWindow.Hide();
    _enterWindow.Show(EnterNameWindowType::Worldname);
}

void MainMenuWindow::OnWorldNameEntered(const std::string& name, Difficulty difficulty)
{
    _onNameEntered.Disconnect();
    _enterWindow.Hide();
    const int lastCreated = Main::Instance().GetPrefsManager().LastCreatedWorldComponent.Get();
    const WorldIdentity identity = WorldHelper::CreateRandomWorld(false, name);
    // Unlike LoadRandomWorld, this adopts no player, since one was registered on the way to the
    // world list, and it leaves the first-time and tutorial flags alone. Failure leads back to
    // that list.
    auto enter = [this, identity, difficulty] {
        if (!WorldWindow::EnterWorld([&] { return WorldHelper::CreateWorld(identity, false, difficulty); }))
            _worldWindow.Show();
    };
    auto failed = [this, lastCreated] {
        Main::Instance().GetPrefsManager().LastCreatedWorldComponent.Set(lastCreated);
        _worldWindow.Show();
    };
    StartRoutine(EnterOnceDownloaded(WorldParts(identity.seed), enter, failed));
}

} // namespace Quorvale
