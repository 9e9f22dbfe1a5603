#pragma once

#include "core/Constants.h"
#include "world/records/LivingCreatureData.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Quorvale {

struct PlayerData : LivingCreatureData {
    static constexpr float StartHealth = 120;
    static constexpr float StartMana = 20;
    static constexpr int MaxOxygen = 10;

    PlayerData() : PlayerData(EntityId::Player, 0, 0, 0, 0) {}
    PlayerData(EntityId kind, float startHealth, float startMaxHealth, float startMana, float startMaxMana)
        : LivingCreatureData(kind, startHealth, startMaxHealth), mana(startMana), maxMana(startMaxMana)
    {
        armorIds.fill(ItemId::Void);
        accessoryIds.fill(ItemId::Void);
    }

    // A player who has never played, with a fresh id.
    static PlayerData CreateNew(std::string name);

    std::string id; // names the player's folder
    std::string name;
    bool isNew = false;
    std::int64_t lastTimePlayed = 0;                            // local time, in ticks of 100 ns
    std::array<ItemId, Constants::ArmorCount> armorIds;         // Void marks an empty place
    std::array<ItemId, Constants::AccessoryCount> accessoryIds; // likewise
    int selectedId = 0;
    int oxygen = MaxOxygen;
    float mana = 0;
    float maxMana = 0;
    std::map<EntityId, int> killedEntities;
};

} // namespace Quorvale
