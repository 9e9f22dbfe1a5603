/*
 * Describes a quest as plain data compared by value, with the kills needed and the kills made held
 * in the same form.
 */
#pragma once

#include "catalogue/ids/EntityId.h"
#include "world/records/ItemRecord.h"

#include <cstdint>
#include <vector>

namespace Quorvale {

// The quest file stores the value as a byte, so reordering the names would change what existing
// files mean.
enum class QuestType : std::uint8_t { None, Collect, Kill, Craft };

struct KillCount {
    EntityId entityId = EntityId::None;
    int count = 0;

    bool operator==(const KillCount&) const = default;
};

struct QuestRecord {
    int id = 0;
    QuestType questType = QuestType::None;
    std::vector<ItemRecord> reward;
    KillCount necessaryEntity; // Kill quests only
    KillCount killedEntity;    // likewise

    bool operator==(const QuestRecord&) const = default;
};

} // namespace Quorvale
