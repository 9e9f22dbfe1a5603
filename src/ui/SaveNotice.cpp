#include "ui/SaveNotice.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/files/SaveStatus.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {
namespace {

using Engine::SaveStatus::State;

struct Wording {
    State state;
    std::string_view icon;
    UIText heading;
    UIText text;
};

constexpr Wording Wordings[] = {
    {.state = State::Kept, .icon = "Ui/IconCheck", .heading = UIText::SavedAgain, .text = UIText::SavedAgainText},
    {.state = State::NoRoom, .icon = "Ui/IconClose", .heading = UIText::NotSaved, .text = UIText::NotSavedNoRoom},
    {.state = State::Refused, .icon = "Ui/IconClose", .heading = UIText::NotSaved, .text = UIText::NotSavedRefused},
};

} // namespace

SaveNotice& SaveNotice::Instance()
{
    return DontDestroyOnLoadManager::Single<SaveNotice>("SaveNotice");
}

// Held while a loading screen covers the game, as it does when a save that leaving a world makes fails: the player
// reads it once the screen has gone.
void SaveNotice::Update()
{
    if (Main::HasInstance() && Main::Instance().LoadingScreenShown())
        return;
    const std::optional<State> state = Engine::SaveStatus::TakeChange();
    if (!state)
        return;
    if (!_toast)
        _toast = &Toast::Create(GetGameObject());
    const Wording& wording = *std::ranges::find(Wordings, *state, &Wording::state);
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    _last = Said{texts.GetDescription(wording.heading), texts.GetDescription(wording.text), Engine::Time::FrameCount()};
    _toast->Show({std::string(wording.icon), _last->heading, _last->text});
}

} // namespace Quorvale
