/*
 * Reads the spawn table from JSON and answers which row holds for a biome, layer and time of day.
 * Each row also turns the cost of the creatures already present into a pace for new ones.
 */
#include "creatures/spawning/SpawnSettings.h"

#include "engine/base/Json.h"
#include "engine/files/Resources.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float MinSpawnRate = 60;

WorldLayer ReadLayer(const Engine::Json& name)
{
    constexpr std::pair<std::string_view, WorldLayer> Layers[] = {{"Space", WorldLayer::Space},
                                                                  {"Surface", WorldLayer::Surface},
                                                                  {"Underground", WorldLayer::Underground},
                                                                  {"Caverns", WorldLayer::Caverns},
                                                                  {"Underworld", WorldLayer::Underworld}};
    for (const auto& [text, layer] : Layers) {
        if (text == name.AsString())
            return layer;
    }
    // Fail is relied on not to return, as no layer follows it.
    name.Fail("unknown layer");
}

// The fuller the surroundings, the larger the factor and the longer the wait.
float FillFactor(float ratio)
{
    return ratio <= 0.2f ? 0.6f : ratio <= 0.65f ? 0.8f : ratio <= 0.8f ? 0.9f : 1.0f;
}

} // namespace

float SpawnData::TicksBetweenAttempts(float cost) const
{
    const auto budget = static_cast<float>(maxHostileSpawns + maxPeacefulSpawns);
    // This also catches a budget of zero, before the division below. The caller reads -1 as no
    // attempt at all.
    if (cost >= budget)
        return -1;
    // With a rate of 900, a budget of 6 and a cost of 3, the ratio 0.5 gives 900 / 3 * 0.8 = 240
    // ticks. A result under 60 is raised to 60.
    return std::max(static_cast<float>(spawnRate) / 3 * FillFactor(cost / budget), MinSpawnRate);
}

SpawnSettings SpawnSettings::Load()
{
    return SpawnSettings(Engine::Resources::ReadJson("Tables/SpawnSettings.json"));
}

SpawnSettings::SpawnSettings(const Engine::Json& rows)
{
    for (const Engine::Json& json : rows.Elements()) {
        SpawnData& row = _rows.emplace_back();
        row.biomeId = json["biome"].AsEnum<BiomeId>();
        row.worldLayer = ReadLayer(json["layer"]);
        row.isDay = json["day"].AsBool();
        row.spawnRate = json["rate"].AsInt();
        row.maxHostileSpawns = json["maxHostile"].AsInt();
        row.maxPeacefulSpawns = json["maxPeaceful"].AsInt();
        for (const auto& [name, weight] : json["kinds"].Members()) {
            const auto kind = ParseEnum<EntityId>(name);
            if (!kind)
                json["kinds"].Fail("unknown kind " + name);
            // A weight of 3 stores the kind three times, which makes an even draw a weighted one;
            // zero or less stores none.
            row.entities.insert(row.entities.end(), std::max(weight.AsInt(), 0), *kind);
        }
    }
}

const SpawnData* SpawnSettings::GetSpawnData(BiomeId biomeId, WorldLayer layer, bool isNight) const
{
    // The biome's own row wins, and the fallback biome is searched only if there is none. The
    // pointer leads into _rows, so it is good only as long as these settings are.
    for (const BiomeId biome : {biomeId, layer == WorldLayer::Underworld ? BiomeId::Hell : BiomeId::Forest}) {
        for (const SpawnData& row : _rows) {
            if (row.biomeId == biome && row.worldLayer == layer && row.isDay != isNight)
                return &row;
        }
    }
    return nullptr;
}

} // namespace Quorvale
