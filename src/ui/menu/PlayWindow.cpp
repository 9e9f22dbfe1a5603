#include "ui/menu/PlayWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace Quorvale {

PlayWindow::PlayWindow(Engine::GameObject& object)
{
    OnClick(Ui::Find<Ui::Button>(object, "PlayButton"), PlayClicked);
    OnClick(Ui::Find<Ui::Button>(object, "TutorialButton"), TutorialClicked);
    OnClick(Ui::Find<Ui::Button>(object, "OptionsButton"), SettingsClicked);
    OnClick(Ui::Find<Ui::Button>(object, "LanguageButton"), SelectLanguageClicked);
}

} // namespace Quorvale
