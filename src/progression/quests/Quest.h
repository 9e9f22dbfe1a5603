/*
 * Base for the concrete quests, which subscribe to game events in Init, keep the progress fields
 * current and call RaiseComplete.
 */
#pragma once

#include "progression/quests/IQuest.h"

namespace Quorvale {

// What all quests share. By itself it never completes.
class Quest : public IQuest, public std::enable_shared_from_this<Quest> {
public:
    Quest(int id, QuestType questType, std::vector<ItemPtr> reward);

    int Id() const final { return _id; }
    std::string Title() const override { return {}; }
    std::string Description() const override { return {}; }
    int CurrentProgress() const final { return _currentProgress; }
    int TotalProgress() const final { return _totalProgress; }
    QuestType GetQuestType() const final { return _questType; }
    const std::vector<ItemPtr>& Reward() const final { return _reward; }
    bool Completed() const final { return _completed; }
    QuestRecord ToRecord() const override;

    void Init(IMainInstance& mainInstance, IPlayer& player) override;
    void Detach() final { _sources.Clear(); }
    void CheckIfComplete() override {}
    // The quest must be owned by a shared_ptr, or shared_from_this throws. The temporary pointer
    // also keeps the quest alive while listeners remove it from the journal.
    void RaiseFinished() final { QuestFinished.Raise(shared_from_this()); }

protected:
    void RaiseComplete();

    // Null until Init, and not owned.
    IPlayer* _player = nullptr;
    // Subclasses add their subscriptions here, so that Detach can end them together.
    Engine::Connections _sources;
    int _currentProgress = 0;
    int _totalProgress = 0;

private:
    int _id;
    QuestType _questType;
    std::vector<ItemPtr> _reward;
    bool _completed = false;
};

} // namespace Quorvale
