/*
 * Keeps the state common to quests and announces completion to whoever subscribed.
 */
#include "progression/quests/Quest.h"

namespace Quorvale {

Quest::Quest(int id, QuestType questType, std::vector<ItemPtr> reward)
    : _id(id), _questType(questType), _reward(std::move(reward))
{
}

QuestRecord Quest::ToRecord() const
{
    QuestRecord record;
    record.id = _id;
    record.questType = _questType;
    for (const ItemPtr& item : _reward)
        record.reward.push_back(ItemRecord::Of(*item));
    return record;
}

void Quest::Init(IMainInstance&, IPlayer& player)
{
    // Drops the subscriptions of an earlier Init, so no event is handled twice.
    Detach();
    _player = &player;
}

void Quest::RaiseComplete()
{
    // Set before the event, so listeners already see Completed() as true.
    _completed = true;
    QuestCompleted.Raise(shared_from_this());
}

} // namespace Quorvale
