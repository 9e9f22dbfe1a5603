#pragma once

#include "catalogue/ids/EntityId.h"
#include "core/Vector2i.h"
#include "world/Difficulty.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quorvale {

struct SpawnPositionInfo {
    Vector2i spawnPosition;   // where the player enters the world; y 0 means "on the ground"
    Vector2i respawnPosition; // where the player returns after death or a recall

    bool operator==(const SpawnPositionInfo&) const = default;
};

// What is saved of a world outside its chunks. Times are in ticks of the world clock unless they say otherwise.
struct WorldData {
    std::int32_t worldId = 0;
    std::string worldName;
    std::int64_t time = 0;
    std::int64_t randomSeed = 0; // picks the template and the shop's stock
    bool isNew = false;          // never saved from play
    std::int32_t version = 0;    // of the file it was read from
    bool isTutorial = false;
    Vector2i worldSpawnPosition;
    Vector2i wyvernSpawnPosition;
    Vector2i wyvernTriggerPosition;
    Vector2i darkSpiritSpawnPosition;
    Vector2i darkSpiritTriggerPosition;
    std::int64_t startWeatherEvent = 0;
    std::int64_t stopWeatherEvent = 0;
    std::int64_t lastTimePlayed = 0; // UTC, 100 ns ticks
    bool wyvernKilled = false;
    bool darkSpiritKilled = false;
    Difficulty difficulty = Difficulty::None;
    std::vector<EntityId> bossesInWorld;                     // alive now; changed through AddBoss and RemoveBoss
    std::map<std::string, SpawnPositionInfo> spawnPositions; // by player id
    std::map<EntityId, std::int32_t> killedEntities;
    std::vector<Vector2i> updatedLiquids; // the liquid cells to wake on entering

    // A player who has no record yet gets one at the world's spawn cell.
    SpawnPositionInfo& GetSpawnInfo(const std::string& playerId)
    {
        return spawnPositions.try_emplace(playerId, SpawnPositionInfo{worldSpawnPosition, worldSpawnPosition})
            .first->second;
    }

    void AddKilledEntity(EntityId entityId) { ++killedEntities[entityId]; }

    bool HasBoss(EntityId bossId) const { return std::ranges::find(bossesInWorld, bossId) != bossesInWorld.end(); }

    void AddBoss(EntityId bossId)
    {
        if (!HasBoss(bossId))
            bossesInWorld.push_back(bossId);
    }

    void RemoveBoss(EntityId bossId) { std::erase(bossesInWorld, bossId); }
};

} // namespace Quorvale
