#include "ui/SaveNotice.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "engine/files/SaveStatus.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

SaveNotice& SaveNotice::Instance()
{
    return DontDestroyOnLoadManager::Single<SaveNotice>("SaveNotice");
}

void SaveNotice::Update()
{
    using Engine::SaveStatus::State;
    const std::optional<State> state = Engine::SaveStatus::TakeChange();
    if (!state)
        return;
    if (!_toast)
        _toast = &Toast::Create(GetGameObject());
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    switch (*state) {
    case State::Kept:
        _toast->Show(
            {"Ui/IconCheck", texts.GetDescription(UIText::SavedAgain), texts.GetDescription(UIText::SavedAgainText)});
        break;
    case State::NoRoom:
        _toast->Show(
            {"Ui/IconClose", texts.GetDescription(UIText::NotSaved), texts.GetDescription(UIText::NotSavedNoRoom)});
        break;
    case State::Refused:
        _toast->Show(
            {"Ui/IconClose", texts.GetDescription(UIText::NotSaved), texts.GetDescription(UIText::NotSavedRefused)});
        break;
    }
}

} // namespace Quorvale
