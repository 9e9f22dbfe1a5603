/*
 * Ties the sliders and the frame-rate button to the stored preferences. Changes are written as
 * they happen, and each showing reads the stored values back into the controls.
 */
#include "ui/menu/SettingsWindow.h"

#include "core/Main.h"
#include "engine/files/SaveStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "persistence/settings/PrefsManager.h"

namespace Quorvale {

namespace {

PrefsManager& Prefs()
{
    return Main::Instance().GetPrefsManager();
}

} // namespace

SettingsWindow::SettingsWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")),
      _volumes{{Ui::Find<Ui::Slider>(object, "Music/Slider"), object.Child("Music/Badge/Off"), Prefs().MusicComponent},
               {Ui::Find<Ui::Slider>(object, "Sound/Slider"), object.Child("Sound/Badge/Off"), Prefs().SoundComponent}},
      _fpsOffMark(object.Child("FpsButton/Badge/Off")),
      _savesKeeping(object.Child("SavesKeeping"))
{
    for (const Volume& volume : _volumes) {
        // The captured reference points into _volumes, a member array whose elements stay in place
        // as long as the window does.
        volume.slider.ValueChanged.Subscribe(*this, [&volume](float value) {
            volume.setting.Set(value);
            volume.offMark.SetActive(value <= 0);
        });
    }
    OnClick(Ui::Find<Ui::Button>(object, "FpsButton"), [this] {
        // The mark itself holds the state and means off, so the setting is its opposite: if the
        // mark was visible, the click hides it and stores true.
        _fpsOffMark.SetActive(!_fpsOffMark.ActiveSelf());
        Prefs().ShowFPSComponent.Set(!_fpsOffMark.ActiveSelf());
    });
    OnClick(Ui::Find<Ui::Button>(object, "CreditsButton"), CreditsClicked);
}

void SettingsWindow::Show()
{
    BaseWindow::Show();
    for (const Volume& volume : _volumes) {
        volume.slider.SetValue(volume.setting.Get());
        // Set here as well, so the mark is right even if SetValue raises no change. A volume of 0
        // shows it, 0.3 hides it.
        volume.offMark.SetActive(volume.setting.Get() <= 0);
    }
    _fpsOffMark.SetActive(!Prefs().ShowFPSComponent.Get());
    _savesKeeping.SetActive(Engine::SaveStatus::CurrentKeeping() != Engine::SaveStatus::Keeping::ForGood);
}

void SettingsWindow::RemoveCreditsButton()
{
    GetGameObject().Child("CreditsButton").DestroyImmediate();
}

} // namespace Quorvale
