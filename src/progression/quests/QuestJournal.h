#pragma once

#include "progression/quests/IQuest.h"

#include <functional>
#include <map>
#include <span>

namespace Quorvale {

// The open quests. A new one comes due every four hours of calendar time, played or not, and one may be swapped as
// often. Content and timing belong to the installation, not to a player or a world.
class QuestJournal final {
public:
    static constexpr int MaxQuests = 3;
    static constexpr double TimeBetweenQuest = 4; // hours

    QuestJournal(IMainInstance& mainInstance, IPlayer& player);

    Engine::Event<const QuestPtr&> QuestAdded;
    Engine::Event<const QuestPtr&> QuestRemoved;
    Engine::Event<const QuestPtr&> QuestCompleted;
    Engine::Event<const QuestPtr&> QuestFinished;

    // Oldest first.
    const std::vector<QuestPtr>& Quests() const { return _quests; }
    // Both in hours. The first is negative when a quest is overdue.
    double TimeToNextQuest() const;
    static double TimeSinceLastChange();

    // Takes up the saved quests, and adds those that have come due since.
    void Load(std::span<const QuestRecord> quests);
    // Copies the quests, and returns the job that writes the copy.
    [[nodiscard]] std::function<void()> PrepareSave() const;

    // With `updateTime` it is a new offer, which is announced and puts off the next one. These three ignore null.
    void AddQuest(const QuestPtr& quest, bool updateTime);
    void RemoveQuest(QuestPtr quest);
    // Counted even when it comes too soon and is refused.
    void ReplaceQuest(QuestPtr replacedQuest);
    // Schedules a reminder for each free place, then adds what is due.
    void FillQuests();

private:
    int FreePlaces() const { return MaxQuests - static_cast<int>(_quests.size()); }
    void TakeOut(const QuestPtr& quest);
    void OnQuestFinished(const QuestPtr& quest);

    IMainInstance& _mainInstance;
    IPlayer& _player;
    std::vector<QuestPtr> _quests;
    std::map<const IQuest*, Engine::Connections> _questEvents;
    Engine::Tracked _session; // ends when the game is ejected
};

} // namespace Quorvale
