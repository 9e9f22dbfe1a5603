/*
 * Polls the engine's save status from Update and turns news into toasts through Say. Nothing is
 * taken from the engine while a loading screen is up, so a change or a stalled save waits for a
 * later frame. One Update may speak up to three times, in a fixed order: how to keep saves, the
 * stall, then the change. Last returns the latest of them.
 */
#include "ui/SaveNotice.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/files/SaveStatus.h"
#include "engine/scene/GameObject.h"
#include "persistence/settings/PrefsManager.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>
#include <utility>

namespace Quorvale {
namespace {

using Engine::SaveStatus::Keeping;
using Engine::SaveStatus::State;

struct Wording {
    State state;
    std::string_view icon;
    UIText heading;
    UIText text;
};

// Update looks a state up here without testing for a miss, so each state that TakeChange can
// return needs a row.
constexpr Wording Wordings[] = {
    {.state = State::Kept, .icon = "Ui/IconCheck", .heading = UIText::SavedAgain, .text = UIText::SavedAgainText},
    {.state = State::NoRoom, .icon = "Ui/IconClose", .heading = UIText::NotSaved, .text = UIText::NotSavedNoRoom},
    {.state = State::Refused, .icon = "Ui/IconClose", .heading = UIText::NotSaved, .text = UIText::NotSavedRefused},
};

// Long enough to read twice.
constexpr float KeepingSeconds = 12;
constexpr float StalledSeconds = 8;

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
    TellHowToKeepSaves();
    // Reading the flag clears it, so one stall is told once.
    if (std::exchange(_saveStalled, false))
        Say("Ui/IconClose", UIText::NotSaved, UIText::SaveStalled, StalledSeconds);
    const std::optional<State> state = Engine::SaveStatus::TakeChange();
    if (!state)
        return;
    const Wording& wording = *std::ranges::find(Wordings, *state, &Wording::state);
    Say(wording.icon, wording.heading, wording.text, Toast::Seconds);
}

// Once for a store of saves: a store that the browser cleared meanwhile is told again.
void SaveNotice::TellHowToKeepSaves()
{
    const Keeping keeping = Engine::SaveStatus::CurrentKeeping();
    // The preferences and the texts both come from Main, so the hint waits until it exists.
    if (keeping == Keeping::ForGood || !Main::HasInstance())
        return;
    BoolPrefComponent& told = Main::Instance().GetPrefsManager().SavesMayBeClearedTold;
    if (told.Get())
        return;
    // Update asks on each frame that no loading screen covers; this keeps the hint from being
    // repeated on the next one.
    told.Set(true);
    Say("Ui/IconHourglass", UIText::SavesMayBeCleared,
        keeping == Keeping::ClearedUnlessOnHomeScreen ? UIText::SavesKeptOnHomeScreen
                                                      : UIText::SavesKeptByBrowserSetting,
        KeepingSeconds);
}

void SaveNotice::Prepare()
{
    if (!_toast)
        _toast = &Toast::Create(GetGameObject());
}

void SaveNotice::Say(std::string_view icon, UIText heading, UIText text, float seconds)
{
    Prepare();
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    // The frame number lets a reader of Last tell a repeat of the same words from the earlier
    // notice.
    _last = Said{texts.GetDescription(heading), texts.GetDescription(text), Engine::Time::FrameCount()};
    _toast->Show({std::string(icon), _last->heading, _last->text, seconds});
}

} // namespace Quorvale
