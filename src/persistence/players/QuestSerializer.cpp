/*
 * Stores the whole list of quests in one file and reads it back. Serialize encodes the list,
 * writes it through the double buffer and returns the buffer, while Deserialize runs Decode on the
 * content found. WriteQuest and ReadQuest must agree field by field, and GetQuestSize must follow
 * any change to them.
 */
#include "persistence/players/QuestSerializer.h"

#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/RecordSerializers.h"

namespace Quorvale::QuestSerializer {
namespace {

// Four bytes of id, one of type and four for the reward count. A Kill quest adds two pairs of a
// 2-byte id and a 4-byte count: 9 + 2 * 6 = 21.
constexpr int PlainQuestSize = 9;
constexpr int KillQuestSize = 21;

std::filesystem::path QuestFile()
{
    return PathHelper::QuestsSavePath() / "questsData";
}

void WriteQuest(ByteWriter& writer, const QuestRecord& quest)
{
    writer.Int32(quest.id);
    writer.Byte(static_cast<std::uint8_t>(quest.questType));
    writer.List(quest.reward, ItemSerializer::Serialize);
    // Other quests end after their rewards, so ReadQuest must test the type before it reads on.
    if (quest.questType != QuestType::Kill)
        return;
    for (const KillCount& kills : {quest.necessaryEntity, quest.killedEntity}) {
        writer.Id(kills.entityId);
        writer.Int32(kills.count);
    }
}

QuestRecord ReadQuest(ByteReader& reader)
{
    QuestRecord quest;
    quest.id = reader.Int32();
    quest.questType = static_cast<QuestType>(reader.Byte());
    quest.reward = reader.List(ItemSerializer::Size, ItemSerializer::Deserialize);
    if (quest.questType == QuestType::Kill) {
        // Pointers let the loop fill the record's own two fields, in the order they were written.
        for (KillCount* kills : {&quest.necessaryEntity, &quest.killedEntity})
            *kills = {.entityId = reader.Id<EntityId>(), .count = reader.Int32()};
    }
    return quest;
}

} // namespace

void Serialize(std::span<const QuestRecord> quests)
{
    SaveBytes content = Encode(quests);
    Utils::DoubleBufferSerialization(QuestFile(), content);
    ReturnSaveBuffer(std::move(content));
}

// Read like every other save file: a lone side file is the last good copy when a write stopped halfway, and a file
// cut short is set aside as damaged, so the journal starts empty instead of the player failing to load.
std::vector<QuestRecord> Deserialize()
{
    std::vector<QuestRecord> quests;
    Utils::ReadOrSetAside(QuestFile(), [&](SaveView content) { quests = Decode(content); });
    return quests;
}

int GetQuestSize(const QuestRecord& quest)
{
    return (quest.questType == QuestType::Kill ? KillQuestSize : PlainQuestSize) +
           ItemSerializer::Size * static_cast<int>(quest.reward.size());
}

SaveBytes Encode(std::span<const QuestRecord> quests)
{
    // The version byte and the 32-bit count that stands before the quests.
    std::size_t size = 1 + sizeof(std::int32_t);
    for (const QuestRecord& quest : quests)
        size += GetQuestSize(quest);

    SaveBytes bytes = TakeSaveBuffer(size);
    ByteWriter writer(bytes);
    writer.Version();
    writer.List(quests, WriteQuest);
    return bytes;
}

std::vector<QuestRecord> Decode(SaveView content)
{
    ByteReader reader(content);
    reader.Skip(1);
    auto quests = reader.List(PlainQuestSize, ReadQuest);
    // Dropped only after reading: quests differ in length, so an unwanted one must be read through
    // to reach the next. This also removes type bytes that match no QuestType.
    std::erase_if(quests, [](const QuestRecord& quest) {
        return quest.questType != QuestType::None && quest.questType != QuestType::Kill;
    });
    return quests;
}

} // namespace Quorvale::QuestSerializer
