#pragma once

#include "catalogue/ids/EntityId.h"
#include "engine/math/Vector2.h"
#include "world/records/ItemRecord.h"

#include <vector>

namespace Quorvale {

struct EntityData {
    Vector2 position{0, 0};
};

// A running effect, named by the item that causes it.
struct EffectRecord {
    ItemId itemId = ItemId::Air;
    int duration = 0; // ticks left

    bool operator==(const EffectRecord&) const = default;
};

// A chunk file keeps the kind, the position and the two health values.
struct LivingCreatureData : EntityData {
    LivingCreatureData() = default;
    LivingCreatureData(EntityId kind, float startHealth, float startMaxHealth)
        : entityId(kind), maxHealth(startMaxHealth), health(startHealth)
    {
    }

    EntityId entityId = EntityId::None;
    std::vector<ItemRecord> inventoryItems; // occupied slots only, in slot order
    std::vector<EffectRecord> effects;
    float maxHealth = 0;
    float health = 0;
    float defense = 0;
};

} // namespace Quorvale
