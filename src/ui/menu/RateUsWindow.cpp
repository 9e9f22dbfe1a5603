/*
 * Decides whether to ask for a rating, from a count kept in the preferences and a flag set by
 * voting. Rating and declining for good both set the flag; postponing only restarts the count.
 */
#include "ui/menu/RateUsWindow.h"

#include "core/Main.h"
#include "engine/files/Preferences.h"
#include "engine/platform/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "persistence/settings/PrefsManager.h"
#include "services/ServiceSettings.h"

namespace Quorvale {

namespace {

constexpr std::string_view StartedTimesKey = "Showed";

int CountStart()
{
    const int count = Engine::Preferences::GetInt(StartedTimesKey) + 1;
    Engine::Preferences::SetInt(StartedTimesKey, count);
    return count;
}

} // namespace

RateUsWindow::RateUsWindow(Engine::GameObject& object)
{
    OnClick(Ui::Find<Ui::Button>(object, "RateButton"), [this] {
        // With no store address there is no page to open, but the vote still counts, so the player
        // is not asked again.
        if (const std::string& address = ServiceSettings::Current().storeAddress; !address.empty())
            Engine::System::OpenUrl(address);
        Vote();
    });
    OnClick(Ui::Find<Ui::Button>(object, "NeverButton"), [this] { Vote(); });
    OnClick(Ui::Find<Ui::Button>(object, "LaterButton"), [this] {
        // From zero, the count has to reach TimesToShow again before the window reopens.
        Engine::Preferences::SetInt(StartedTimesKey, 0);
        RaiseSystemBackButtonClicked();
    });
}

void RateUsWindow::Awake()
{
    BaseWindow::Awake();
    CountStart();
}

void RateUsWindow::Show()
{
    // Counting stands first in the condition, so it happens even after a vote.
    if (CountStart() >= TimesToShow && !Main::Instance().GetPrefsManager().RateUsVoted.Get())
        BaseWindow::Show();
}

void RateUsWindow::Vote()
{
    Main::Instance().GetPrefsManager().RateUsVoted.Set(true);
    RaiseSystemBackButtonClicked();
}

} // namespace Quorvale
