/*
 * Writes and reads the world file. Encode puts the record field by field into a borrowed buffer,
 * Serialize hands that to the double buffer on disk and gives it back, and Deserialize runs Decode
 * on what it finds there. Nothing in the bytes names a field, so Encode and Decode must keep one
 * order. Parts that older versions lack are read behind a version test and otherwise keep the
 * defaults of WorldData. The clock and the time of saving come from Encode's caller, not from the
 * record.
 */
#include "persistence/WorldSerializer.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"
#include "persistence/players/KillTable.h"
#include "world/WorldData.h"

#include <fmt/core.h>

#include <algorithm>

namespace Quorvale::WorldSerializer {
namespace {

// The version in which each part of the file first appears.
constexpr int WeatherVersion = 2;
constexpr int LastPlayedVersion = 3;
constexpr int BossKillsVersion = 4;
constexpr int DifficultyVersion = 6;

// Both directions walk this one list, so the order of the cells here is their order in the file.
constexpr Vector2i WorldData::* FixedCells[] = {
    &WorldData::worldSpawnPosition,      &WorldData::wyvernSpawnPosition,       &WorldData::wyvernTriggerPosition,
    &WorldData::darkSpiritSpawnPosition, &WorldData::darkSpiritTriggerPosition,
};

std::size_t SizeEstimate(const WorldData& world)
{
    // One spawn point, no kills, 2 liquids and 1 boss give 359 + 272 + 52 + 2 = 685. Encode asks
    // for a buffer by this number and also writes it after the version; it is not the exact
    // length.
    return 359 + 272 * world.spawnPositions.size() + KillTable::EntrySize * world.killedEntities.size() +
           26 * world.updatedLiquids.size() + 2 * world.bossesInWorld.size();
}

void ReadSpawnPositions(ByteReader& reader, WorldData& world)
{
    // The size of an entry with an empty id: two cells of 8 bytes and 4 bytes for the text.
    constexpr int EntrySize = 20;
    for (std::size_t left = reader.Count(EntrySize); left > 0; --left) {
        std::string playerId = reader.String();
        const SpawnPositionInfo info{.spawnPosition = reader.Cell(), .respawnPosition = reader.Cell()};
        // emplace refuses an id it already holds. Nothing tells which of the two points is right,
        // so the whole file counts as damaged.
        if (!world.spawnPositions.emplace(std::move(playerId), info).second)
            throw DamagedSaveError("a player's spawn point is listed twice");
    }
}

// The first versions kept a time for each player instead of one for the world.
std::int64_t ReadLatestVisit(ByteReader& reader)
{
    constexpr int EntrySize = 12;
    const auto visits = reader.List(EntrySize, [](ByteReader& entry) {
        entry.String();
        return entry.Int64();
    });
    // max must not be given an empty range, so no visits give 0; 500, 900 and 700 give 900.
    return visits.empty() ? 0 : std::ranges::max(visits);
}

} // namespace

void Serialize(const WorldData& world, std::int64_t clock)
{
    SaveBytes content = Encode(world, clock, Engine::Time::UtcTicks());
    Utils::DoubleBufferSerialization(PathHelper::FilePath(world.worldId, FileName), content);
    ReturnSaveBuffer(std::move(content));
}

void Serialize(const WorldData& world)
{
    // Without a Main, the record's own time takes the place of the running clock.
    Serialize(world, Main::HasInstance() ? Main::Instance().GetFrameEvents().Time() : world.time);
}

WorldData Deserialize(int worldId)
{
    // WorldFolder and not WorldDataPath, so that reading an unknown id leaves no empty folder
    // behind.
    const auto path = PathHelper::WorldFolder(worldId) / FileName;
    WorldData world;
    if (!Utils::DoubleBufferDeserialization(path, [&](SaveView content) { world = Decode(content); }))
        throw SaveError(fmt::format("There is no {}", path.string()));
    // The folder's number wins over the one in the file, which in a copied template need not be
    // this world's.
    world.worldId = worldId;
    return world;
}

SaveBytes Encode(const WorldData& world, std::int64_t clock, std::int64_t lastTimePlayed)
{
    const std::size_t estimate = SizeEstimate(world);
    SaveBytes bytes = TakeSaveBuffer(estimate);
    ByteWriter writer(bytes);
    // world.version is not written: a world read from an older file is saved in the present
    // layout.
    writer.Version();
    writer.Count(estimate);
    writer.Bool(world.isNew);
    writer.Int32(world.worldId);
    writer.String(world.worldName);
    writer.Bool(world.isTutorial);
    writer.Int64(world.randomSeed);
    writer.Int64(clock);
    for (const auto cell : FixedCells)
        writer.Cell(world.*cell);
    writer.Count(world.spawnPositions.size());
    for (const auto& [playerId, info] : world.spawnPositions) {
        writer.String(playerId);
        writer.Cell(info.spawnPosition);
        writer.Cell(info.respawnPosition);
    }
    KillTable::Serialize(writer, world.killedEntities);
    writer.List(world.updatedLiquids, [](ByteWriter& entry, Vector2i cell) { entry.Cell(cell); });
    writer.Int64(world.startWeatherEvent);
    writer.Int64(world.stopWeatherEvent);
    writer.Int64(lastTimePlayed);
    writer.Bool(world.wyvernKilled);
    writer.Bool(world.darkSpiritKilled);
    writer.Int32(static_cast<std::int32_t>(world.difficulty));
    writer.List(world.bossesInWorld, [](ByteWriter& entry, EntityId boss) { entry.Id(boss); });
    return bytes;
}

WorldData Decode(SaveView content)
{
    ByteReader reader(content);
    WorldData world;
    world.version = reader.VersionAndSize();
    world.isNew = reader.Flag();
    world.worldId = reader.Int32();
    world.worldName = reader.String();
    world.isTutorial = reader.Flag();
    world.randomSeed = reader.Int64();
    world.time = reader.Int64();
    for (const auto cell : FixedCells)
        world.*cell = reader.Cell();
    ReadSpawnPositions(reader, world);
    // The last visit stands in one of two places: before version 3 as a list here, from 3 on as a
    // single time after the weather.
    if (world.version < LastPlayedVersion)
        world.lastTimePlayed = ReadLatestVisit(reader);
    world.killedEntities = KillTable::Deserialize(reader);
    world.updatedLiquids = reader.List(8, [](ByteReader& entry) { return entry.Cell(); });

    if (world.version >= WeatherVersion) {
        world.startWeatherEvent = reader.Int64();
        world.stopWeatherEvent = reader.Int64();
    }
    if (world.version >= LastPlayedVersion)
        world.lastTimePlayed = reader.Int64();
    if (world.version >= BossKillsVersion) {
        world.wyvernKilled = reader.Flag();
        world.darkSpiritKilled = reader.Flag();
    }
    // Difficulty and bosses share one version. A version 5 file gives the two kill flags above but
    // leaves both of these at their defaults.
    if (world.version >= DifficultyVersion) {
        world.difficulty = static_cast<Difficulty>(reader.Int32());
        for (std::size_t left = reader.Count(sizeof(EntityId)); left > 0; --left)
            world.AddBoss(reader.Id<EntityId>());
    }
    return world;
}

} // namespace Quorvale::WorldSerializer
