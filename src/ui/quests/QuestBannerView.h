#pragma once

#include "core/IPoolable.h"
#include "engine/scene/Behaviour.h"
#include "progression/quests/IQuest.h"
#include "ui/Toolkit.h"

namespace Quorvale {

class ProgressBar;

// One place of the quest journal: a quest with its buttons, or the time until the next one. Going back to the pool
// ends all subscriptions to it.
class QuestBannerView final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 1, .maxCapacity = 10};
    static QuestBannerView* CreatePooled();

    explicit QuestBannerView(Engine::GameObject& object);

    Engine::Event<const QuestPtr&> QuestReplaced;
    Engine::Event<const QuestPtr&> QuestRemoved;
    Engine::Event<const QuestPtr&> QuestFinished;

    // Null for an empty place.
    void Init(QuestPtr quest);
    const QuestPtr& GetQuest() const { return _quest; }
    // Offers to swap the quest when that is allowed, and else to give it up.
    void UpdateButtons();
    void SetTime(double hours);

    void OnPutToPool() override;

private:
    void Forward(Ui::Button& button, const Engine::Event<const QuestPtr&>& event);
    void ShowQuest();

    Engine::GameObject& _questInfoContainer;
    Engine::GameObject& _nextQuestContainer;
    Ui::Text& _headerText;
    ProgressBar& _progressBar;
    Ui::Button& _replaceButton;
    Ui::Button& _removeButton;
    Ui::Button& _rewardButton;
    Engine::GameObject& _rewardShine;
    Ui::Text& _rewardText;
    Ui::Text& _timeText;
    Ui::Image& _questIcon;
    QuestPtr _quest;
    Engine::Connections _buttonEvents; // these outlast the banner's lives in the pool
};

// The coins among a quest's reward, if there are any.
std::optional<int> RewardCoins(const IQuest& quest);

} // namespace Quorvale
