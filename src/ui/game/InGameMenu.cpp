/*
 * Connects the pause menu's buttons to its events. Resume, map and exit are tied straight to
 * theirs, the settings button also hides the menu, and the close button goes to BaseWindow.
 */
#include "ui/game/InGameMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace Quorvale {

InGameMenu::InGameMenu(Engine::GameObject& object) : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton"))
{
    OnClick(Ui::Find<Ui::Button>(object, "ResumeButton"), BackToGameClicked);
    OnClick(Ui::Find<Ui::Button>(object, "MapButton"), WorldMapClicked);
    OnClick(Ui::Find<Ui::Button>(object, "ExitButton"), ToMainMenuClicked);
    OnClick(Ui::Find<Ui::Button>(object, "SettingsButton"), [this] {
        OpenSettingsClicked.Raise();
        Hide();
    });
}

} // namespace Quorvale
