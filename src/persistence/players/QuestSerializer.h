#pragma once

#include "persistence/ByteConverter.h"
#include "persistence/players/QuestRecord.h"

// The one quest file that all players share. Any thread. Failures throw SaveError.
namespace Quorvale::QuestSerializer {

void Serialize(std::span<const QuestRecord> quests);
// Only None and Kill quests are read back. Empty when there is no file, or a damaged one,
// which is logged and set aside.
std::vector<QuestRecord> Deserialize();

int GetQuestSize(const QuestRecord& quest);
SaveBytes Encode(std::span<const QuestRecord> quests);
std::vector<QuestRecord> Decode(SaveView content);

} // namespace Quorvale::QuestSerializer
