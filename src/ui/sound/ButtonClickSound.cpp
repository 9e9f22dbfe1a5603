/*
 * Plays the click sound and reports the click to analytics for the button or toggle on the same
 * object. Awake picks the event that suits the control, and all of them end in OnClicked.
 */
#include "ui/sound/ButtonClickSound.h"

#include "core/Main.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/AnalyticsManager.h"
#include "ui/ISoundController.h"
#include "ui/framework/BaseWindow.h"
#include "ui/slots/MyToggle.h"

#include <utility>

namespace Quorvale {

void ButtonClickSound::Awake()
{
    if (auto* button = GetGameObject().GetComponent<Ui::Button>())
        button->Clicked.Subscribe(*this, [this] { OnClicked(); });
    // The game selects slots by itself too, which is no click.
    if (auto* slot = GetGameObject().GetComponent<MyToggle>()) {
        // MyToggle is itself a Ui::Toggle, so it is asked for first and the general branch is left
        // to other toggles.
        slot->TappedOn.Subscribe(*this, [this] { OnClicked(); });
    } else if (auto* toggle = GetGameObject().GetComponent<Ui::Toggle>()) {
        toggle->ValueChanged.Subscribe(*this, [this](bool isOn) {
            // Only a change from off to on counts; switching off is remembered but silent.
            if (!std::exchange(_toggleIsOn, isOn) && isOn)
                OnClicked();
        });
    }
}

void ButtonClickSound::OnClicked() const
{
    Main::Instance().GetSoundController().PlayButtonClick();
    const BaseWindow* window = GetGameObject().GetComponentInParent<BaseWindow>();
    // A control outside any window is reported under "NotSet", and a custom name takes the place
    // of the object's own.
    AnalyticsManager::Instance().SendButtonClicked(Engine::Scenes::ActiveName(),
                                                   window ? window->GetGameObject().Name() : "NotSet",
                                                   _customName.empty() ? GetGameObject().Name() : _customName);
}

} // namespace Quorvale
