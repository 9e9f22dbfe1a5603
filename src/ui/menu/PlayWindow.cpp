/*
 * Turns the title screen's buttons into events for the menu to act on. Achievements are the
 * exception: their button calls the game center controller directly.
 */
#include "ui/menu/PlayWindow.h"

#include "core/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "progression/achievements/GameCenterController.h"

namespace Quorvale {

PlayWindow::PlayWindow(Engine::GameObject& object)
{
    OnClick(Ui::Find<Ui::Button>(object, "PlayButton"), PlayClicked);
    OnClick(Ui::Find<Ui::Button>(object, "TutorialButton"), TutorialClicked);
    OnClick(Ui::Find<Ui::Button>(object, "OptionsButton"), SettingsClicked);
    OnClick(Ui::Find<Ui::Button>(object, "LanguageButton"), SelectLanguageClicked);

    GameCenterController& games = Main::Instance().GetGameCenterController();
    OnClick(Ui::Find<Ui::Button>(object, "AchievementsButton"), [&games] { games.ShowAchievements(); });
    // The current connection state is applied once and then followed through the event, because a
    // connection made before this window existed would otherwise go unnoticed.
    Engine::GameObject& achievements = object.Child("Achievements");
    achievements.SetActive(games.IsConnected());
    games.Connected.Subscribe(*this, [&achievements](bool connected) { achievements.SetActive(connected); });
}

} // namespace Quorvale
