/*
 * Keeps a column of pooled banners in step with the quest journal. Show fills it with the current
 * quests and pads it with empty places; after that, the journal's events change single banners and
 * each frame update refreshes buttons and times. Taps go to the journal, whose events then bring
 * the change back to the banners. Everything subscribed while the window is open hangs on
 * _whileOpen, which Hide ends before it lets go of the journal.
 */
#include "ui/quests/QuestWindow.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "persistence/settings/PrefsManager.h"
#include "progression/quests/QuestJournal.h"
#include "services/AnalyticsManager.h"
#include "ui/GameUI.h"
#include "ui/quests/QuestBannerView.h"

#include <algorithm>

namespace Quorvale {

QuestWindow::QuestWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton")), _questsHolder(object.Child("Quests"))
{
}

void QuestWindow::Show(QuestJournal& questJournal)
{
    // A second call would subscribe again and add a second set of banners.
    if (IsOpen())
        return;
    _questJournal = &questJournal;
    questJournal.QuestAdded.Subscribe(_whileOpen, [this](const QuestPtr& quest) { ChangeBanner(nullptr, quest); });
    questJournal.QuestRemoved.Subscribe(_whileOpen, [this](const QuestPtr& quest) { ChangeBanner(quest, nullptr); });
    Main::Instance().GetFrameEvents().FrameTimeUpdated.Subscribe(_whileOpen, [this](float) { UpdateQuestStatus(); });
    // Cuts all the subscriptions when the game is ejected, so no later frame reads the journal
    // through this window.
    Main::Instance().GameEjected.Subscribe(_whileOpen, [this] { _whileOpen.EndLife(); });

    for (const QuestPtr& quest : questJournal.Quests())
        AddBanner(quest);
    while (std::ssize(_bannerViews) < QuestJournal::MaxQuests)
        AddBanner(nullptr);
    UpdateQuestStatus();
    Show();
}

void QuestWindow::Hide()
{
    // Comes first, because UpdateQuestStatus uses _questJournal without a check and must not run
    // once it is null.
    _whileOpen.EndLife();
    _questJournal = nullptr;
    BaseWindow::Hide();
    // The list is emptied before the banners go back, so the window no longer refers to a banner
    // that is in the pool.
    for (const auto& banner : std::exchange(_bannerViews, {})) {
        if (banner)
            Main::Instance().GetPoolManager().Put(*banner);
    }
}

void QuestWindow::AddBanner(const QuestPtr& quest)
{
    QuestBannerView& banner = *Main::Instance().GetPoolManager().Get<QuestBannerView>();
    banner.GetGameObject().SetParent(&_questsHolder);
    banner.Init(quest);
    banner.QuestRemoved.Subscribe(_whileOpen, [this](const QuestPtr& shown) { OnRemoveClicked(shown); });
    banner.QuestReplaced.Subscribe(_whileOpen, [this](const QuestPtr& shown) { _questJournal->ReplaceQuest(shown); });
    banner.QuestFinished.Subscribe(_whileOpen, [this](const QuestPtr& shown) { OnRewardClicked(shown); });
    _bannerViews.emplace_back(banner);
}

void QuestWindow::ChangeBanner(const QuestPtr& from, const QuestPtr& to)
{
    // With a null `from` this finds the first empty place, which is how a new quest gets its
    // banner. When nothing matches, no banner changes.
    const auto banner = std::ranges::find_if(_bannerViews, [&](const auto& view) { return view->GetQuest() == from; });
    if (banner != _bannerViews.end())
        (*banner)->Init(to);
    UpdateQuestStatus();
}

void QuestWindow::UpdateQuestStatus()
{
    double hours = _questJournal->TimeToNextQuest();
    for (const auto& banner : _bannerViews) {
        // Each empty place waits one interval longer than the one above it: with 2 hours left and
        // an interval of 6, they show 2, 8 and 14.
        if (banner->GetQuest())
            banner->UpdateButtons();
        else
            banner->SetTime(std::exchange(hours, hours + QuestJournal::TimeBetweenQuest));
    }
}

void QuestWindow::OnRemoveClicked(const QuestPtr& quest)
{
    _questJournal->RemoveQuest(quest);
    IntPrefComponent& removed = Main::Instance().GetPrefsManager().TotalQuestsRemoved;
    // Counted before it is sent, so the reported total includes this removal.
    removed.Increment();
    AnalyticsManager::Instance().SendQuestRemoved(removed.Get());
}

void QuestWindow::OnRewardClicked(const QuestPtr& quest)
{
    quest->RaiseFinished();
    if (const auto coins = RewardCoins(*quest)) {
        // Returns the banner to the pool and empties it; `quest` stays valid because the banner
        // raised the event with a copy. A quest without coins leaves the window open.
        Hide();
        GameUI::Instance()->ShowRewardWindow(*coins);
    }
}

} // namespace Quorvale
