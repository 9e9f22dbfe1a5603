#pragma once

#include "progression/quests/IQuest.h"

namespace Quorvale {

// Where quests come from.
namespace QuestsManager {

// Two to ten kills of a random kind, for coins. Needs a running game.
QuestPtr GenerateQuest();
bool IsSuitableEntity(EntityId entityId);

QuestPtr FromRecord(const QuestRecord& record);

// The Guide's three errands, made anew. Nothing puts them into a journal.
std::vector<QuestPtr> GuideQuests();

} // namespace QuestsManager

} // namespace Quorvale
