/*
 * Keeps up to three quests open by comparing the clock with the stored time NextQuest. FillQuests
 * does this after loading, after a removal and on frame time updates; each new offer moves
 * NextQuest on by one interval. A claimed quest comes back through its QuestFinished event, is
 * taken out, counted and then announced by the journal. TakeOut is the one way out of the list,
 * for claims and swaps alike.
 */
#include "progression/quests/QuestJournal.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "persistence/players/QuestSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "progression/quests/NotificationManager.h"
#include "progression/quests/QuestsManager.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {

namespace {

constexpr std::int64_t TicksPerHour = 3600 * Engine::Time::TicksPerSecond;
constexpr auto Interval = static_cast<std::int64_t>(QuestJournal::TimeBetweenQuest) * TicksPerHour;

// Negative for a time still to come, which TimeToNextQuest turns round.
double HoursSince(std::int64_t ticks)
{
    return static_cast<double>(Engine::Time::UtcTicks() - ticks) / TicksPerHour;
}

} // namespace

QuestJournal::QuestJournal(IMainInstance& mainInstance, IPlayer& player) : _mainInstance(mainInstance), _player(player)
{
    mainInstance.GameEjected.Subscribe(_session, [this] { _session.EndLife(); });
    mainInstance.GetFrameEvents().FrameTimeUpdated.Subscribe(_session, [this](float) { FillQuests(); });
}

double QuestJournal::TimeToNextQuest() const
{
    return -HoursSince(_mainInstance.GetPrefsManager().NextQuest.Get());
}

double QuestJournal::TimeSinceLastChange()
{
    return HoursSince(Main::Instance().GetPrefsManager().LastQuestChanged.Get());
}

void QuestJournal::Load(std::span<const QuestRecord> quests)
{
    for (const QuestRecord& record : quests)
        AddQuest(QuestsManager::FromRecord(record), false);
    FillQuests();
}

std::function<void()> QuestJournal::PrepareSave() const
{
    std::vector<QuestRecord> records;
    records.reserve(_quests.size());
    for (const QuestPtr& quest : _quests)
        records.push_back(quest->ToRecord());
    // The job owns its copy of the records, so quests may change before it runs.
    return [records = std::move(records)] { QuestSerializer::Serialize(records); };
}

void QuestJournal::AddQuest(const QuestPtr& quest, bool updateTime)
{
    if (!quest)
        return;
    _quests.push_back(quest);
    Engine::Connections& events = _questEvents[quest.get()];
    // Subscribed before Init, because a restored kill quest with a full count completes inside
    // Init.
    events += quest->QuestCompleted.Subscribe([this](const QuestPtr& completed) { QuestCompleted.Raise(completed); });
    events += quest->QuestFinished.Subscribe([this](const QuestPtr& finished) { OnQuestFinished(finished); });
    quest->Init(_mainInstance, _player);
    if (!updateTime)
        return;

    LongPrefComponent& next = _mainInstance.GetPrefsManager().NextQuest;
    // A stored 0 means that no quest was ever offered. The time then starts 8 hours back, so
    // filling three places sets it to now - 8 h, now - 4 h and finally now.
    next.Set(next.Get() != 0 ? next.Get() + Interval : Engine::Time::UtcTicks() - (MaxQuests - 1) * Interval);
    QuestAdded.Raise(quest);
}

void QuestJournal::FillQuests()
{
    const std::int64_t next = _mainInstance.GetPrefsManager().NextQuest.Get();
    NotificationManager& reminders = _mainInstance.GetNotificationManager();
    reminders.ResetScheduledNotifications();
    // With two free places, the reminders fall on the next due time and four hours after it.
    for (int place = 0; place < FreePlaces(); ++place)
        reminders.ScheduleNotification(next + place * Interval);

    if (Engine::Time::UtcTicks() < next)
        return;
    // The quest due at `next` itself counts as one: 9 hours late gives 9 / 4 = 2.25, cut to 2,
    // plus 1 makes 3.
    const double due = std::trunc(HoursSince(next) / TimeBetweenQuest) + 1;
    // Limited to the free places while still a double, so a huge number never reaches the cast to
    // int.
    for (int count = static_cast<int>(std::min<double>(due, FreePlaces())); count > 0; --count)
        AddQuest(QuestsManager::GenerateQuest(), true);
}

// Taken by value, since a reference into Quests() would not survive the erase.
void QuestJournal::RemoveQuest(QuestPtr quest)
{
    if (!quest)
        return;
    // Quests that came due while the journal was full are not kept in store.
    if (FreePlaces() == 0)
        _mainInstance.GetPrefsManager().NextQuest.Set(Engine::Time::UtcTicks() + Interval);
    // Must follow the test for a full journal, which counts this quest too.
    TakeOut(quest);
    FillQuests();
}

void QuestJournal::ReplaceQuest(QuestPtr replacedQuest)
{
    if (!replacedQuest)
        return;
    PrefsManager& prefs = _mainInstance.GetPrefsManager();
    prefs.TotalQuestsReplaced.Increment();
    // Sent here alone, not again by the quest window's button as well, which would count every replace twice.
    AnalyticsManager::Instance().SendQuestReplaced(prefs.TotalQuestsReplaced.Get());
    if (TimeSinceLastChange() < TimeBetweenQuest)
        return;

    prefs.LastQuestChanged.Set(Engine::Time::UtcTicks());
    TakeOut(replacedQuest);
    const QuestPtr quest = QuestsManager::GenerateQuest();
    // A swap leaves the time of the next quest alone, so it passes false and has to raise
    // QuestAdded itself.
    AddQuest(quest, false);
    QuestAdded.Raise(quest);
}

void QuestJournal::TakeOut(const QuestPtr& quest)
{
    std::erase(_quests, quest);
    // Ends the journal's own subscriptions; the quest's subscriptions to the game end with Detach
    // below.
    _questEvents.erase(quest.get());
    quest->Detach();
    QuestRemoved.Raise(quest);
}

void QuestJournal::OnQuestFinished(const QuestPtr& quest)
{
    // The free place may be filled before QuestFinished is raised, so listeners can already find a
    // new quest in the list.
    RemoveQuest(quest);
    IntPrefComponent& completed = _mainInstance.GetPrefsManager().TotalQuestsCompleted;
    completed.Increment();
    // Sent here alone, not again by the quest window's claim, which would count every quest twice.
    AnalyticsManager::Instance().SendQuestCompleted(completed.Get());
    QuestFinished.Raise(quest);
}

} // namespace Quorvale
