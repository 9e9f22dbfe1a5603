#pragma once

#include "catalogue/cells/WorldLayer.h"
#include "catalogue/ids/BiomeId.h"
#include "catalogue/ids/EntityId.h"

#include <vector>

namespace Quorvale {

namespace Engine {
class Json;
}

// What appears in one biome and layer, by day or by night, and how often.
struct SpawnData {
    BiomeId biomeId = BiomeId::None;
    WorldLayer worldLayer = WorldLayer::Undefined;
    bool isDay = false;
    int spawnRate = 0; // three times the ticks between two attempts in a full area
    int maxHostileSpawns = 0;
    int maxPeacefulSpawns = 0;
    std::vector<EntityId> entities; // each equally likely; None is a blank

    // The expected ticks between two attempts while creatures of this total cost are about; -1 when there is no room.
    float TicksBetweenAttempts(float cost) const;
};

// content/tables/SpawnSettings.json: a list of rows, whose "kinds" give each kind's weight.
class SpawnSettings final {
public:
    static SpawnSettings Load();
    explicit SpawnSettings(const Engine::Json& rows);

    // The first row that matches; failing that the forest's, or in the underworld hell's; failing that null.
    const SpawnData* GetSpawnData(BiomeId biomeId, WorldLayer layer, bool isNight) const;
    const std::vector<SpawnData>& Rows() const { return _rows; }

private:
    std::vector<SpawnData> _rows;
};

} // namespace Quorvale
