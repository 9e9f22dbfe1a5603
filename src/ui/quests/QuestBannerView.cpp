/*
 * Draws one place of the journal and passes its button taps on together with the quest shown. Init
 * switches between the quest's details and the waiting time, and ShowQuest fills in the details.
 * The buttons are wired once in the constructor, while the banner's own events are cleared at each
 * return to the pool, so a reused banner needs new subscribers but no new wiring.
 */
#include "ui/quests/QuestBannerView.h"

#include "catalogue/Item.h"
#include "core/Main.h"
#include "engine/base/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "progression/quests/KillQuest.h"
#include "progression/quests/QuestJournal.h"
#include "rendering/ScreenMaker.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/ProgressBar.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvale {

namespace {

constexpr int BarWidth = 500;
constexpr double ReplaceTimeInHours = 4;

} // namespace

std::optional<int> RewardCoins(const IQuest& quest)
{
    // Finds the first stack of golden coins and answers its count alone; further stacks are not
    // added up.
    const auto coins = std::ranges::find(quest.Reward(), ItemId::GoldenCoin, &Item::GetItemId);
    return coins != quest.Reward().end() ? std::optional((*coins)->StackCount()) : std::nullopt;
}

QuestBannerView* QuestBannerView::CreatePooled()
{
    return &Layouts::Make<QuestBannerView>("QuestBanner");
}

QuestBannerView::QuestBannerView(Engine::GameObject& object)
    : _questInfoContainer(object.Child("QuestInfo")),
      _nextQuestContainer(object.Child("NextQuest")),
      _headerText(Ui::Find<Ui::Text>(object, "Header")),
      _progressBar(Layouts::Attach<ProgressBar>(object.Child("ProgressBar"))),
      _replaceButton(Ui::Find<Ui::Button>(object, "ReplaceButton")),
      _removeButton(Ui::Find<Ui::Button>(object, "RemoveButton")),
      _rewardButton(Ui::Find<Ui::Button>(object, "RewardButton")),
      _rewardShine(object.Child("RewardShine")),
      _rewardText(Ui::Find<Ui::Text>(object, "Prize/Text")),
      _timeText(Ui::Find<Ui::Text>(object, "Time")),
      _questIcon(Ui::Find<Ui::Image>(object, "Creature"))
{
    _progressBar.Init(ProgressBarType::Tiled, BarWidth);
    _progressBar.ResetBar();
    Forward(_replaceButton, QuestReplaced);
    Forward(_removeButton, QuestRemoved);
    Forward(_rewardButton, QuestFinished);
}

// With a copy, since the banner is emptied during the event.
void QuestBannerView::Forward(Ui::Button& button, const Engine::Event<const QuestPtr&>& event)
{
    // An empty place raises nothing. The event is held by reference, which is sound because it is
    // a member of this same banner.
    _buttonEvents += button.Clicked.Subscribe([this, &event] {
        if (const QuestPtr quest = _quest)
            event.Raise(quest);
    });
}

void QuestBannerView::Init(QuestPtr quest)
{
    _quest = std::move(quest);
    // Cleared first, since ShowQuest sets a sprite only for a KillQuest and any other quest would
    // keep the icon of the one before.
    _questIcon.SetSprite(nullptr);
    _questInfoContainer.SetActive(_quest != nullptr);
    _nextQuestContainer.SetActive(!_quest);
    if (_quest)
        ShowQuest();
}

void QuestBannerView::ShowQuest()
{
    // The reward can be tapped, and shines, only once the quest is completed.
    _rewardButton.SetInteractable(_quest->Completed());
    _rewardShine.SetActive(_quest->Completed());
    // A quest without coins shows 0 here, although RewardCoins answers none.
    _rewardText.SetText(std::to_string(RewardCoins(*_quest).value_or(0)));
    UpdateButtons();

    _headerText.SetText(_quest->Title());
    if (const auto* hunt = dynamic_cast<const KillQuest*>(_quest.get()))
        _questIcon.SetSprite(Main::Instance().GetScreenMaker().MakeIcon(hunt->NecessaryEntity().entityId));
    // Hides the image when there is no sprite, be it for another kind of quest or for a creature
    // without an icon.
    _questIcon.SetEnabled(_questIcon.GetSprite() != nullptr);
    _progressBar.SetProgress(static_cast<float>(_quest->CurrentProgress()),
                             static_cast<float>(_quest->TotalProgress()));
    _progressBar.UpdateText(fmt::format("{}/{}", _quest->CurrentProgress(), _quest->TotalProgress()));
}

void QuestBannerView::UpdateButtons()
{
    // Exactly one of the two buttons is active. The limit itself does not count: 4 hours still
    // offer removal, 4.5 offer replacement.
    const bool mayReplace = QuestJournal::TimeSinceLastChange() > ReplaceTimeInHours;
    _replaceButton.GetGameObject().SetActive(mayReplace);
    _removeButton.GetGameObject().SetActive(!mayReplace);
}

void QuestBannerView::SetTime(double hours)
{
    // Negative times count as 0, and parts of a minute are dropped: 5.51 hours give 330 minutes,
    // shown as 05 and 30.
    const auto minutes = static_cast<std::int64_t>(std::max(hours, 0.0) * 60);
    std::string text = Main::Instance().GetLocalizationController().GetDescription(UIText::Time);
    // The minutes' "**" has to go first, because replacing "*" would also hit both of its
    // characters.
    text = Engine::Text::ReplaceAll(text, "**", fmt::format("{:02}", minutes % 60));
    _timeText.SetText(Engine::Text::ReplaceAll(text, "*", fmt::format("{:02}", minutes / 60 % 24)));
}

void QuestBannerView::OnPutToPool()
{
    QuestReplaced.Clear();
    QuestRemoved.Clear();
    QuestFinished.Clear();
    // Lets go of the quest, so a banner waiting in the pool does not hold on to it.
    Init(nullptr);
}

} // namespace Quorvale
