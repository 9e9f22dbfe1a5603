// Entering, saving and leaving a world.

#include "world/World.h"

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "entities/Entity.h"
#include "entities/ILivingCreatureStatsController.h"
#include "player/IPlayer.h"
#include "services/AnalyticsManager.h"
#include "world/IWorldFiles.h"
#include "world/chunks/Chunk.h"
#include "world/liquids/LiquidController.h"
#include "world/records/PlayerData.h"

#include <algorithm>

namespace Quorvale {
namespace {

// For a player whose spawn cell has no height.
constexpr int SpawnHeightAboveGround = 3;
constexpr int RoomForASpawnedPlayer = 3; // cells that a player saved inside blocks may come back away

} // namespace

World::World(IMainInstance& mainInstance, WorldType worldType, int worldSize)
    : _mainInstance(mainInstance),
      _worldType(worldType),
      _worldSize(worldSize),
      _store(std::make_shared<ChunkStore>(mainInstance.GetWorldFiles(), 0, 0))
{
    // The world is older than anything in it, so it is told first and can still save its drops and creatures.
    mainInstance.GameEjected.Subscribe(_game, [this] { OnGameEjected(); });
}

World::~World() = default;

void World::Init(WorldData worldData)
{
    _worldData = std::move(worldData);
    _store = std::make_shared<ChunkStore>(_mainInstance.GetWorldFiles(), _worldData.worldId, _worldData.randomSeed);
    _mainInstance.GetFrameEvents().SetTime(_worldData.time);
    EnsureSpawnRecords();
    _mainInstance.GetFrameEvents().Unpause();
}

void World::RegisterPlayer(PlayerData playerData)
{
    _playerDatas = {std::make_shared<PlayerData>(std::move(playerData))};
    EnsureSpawnRecords();
}

void World::RegisterPlayer(IPlayer& player)
{
    if (std::ranges::any_of(_players, [&](const IPlayer* other) { return other->PlayerId() == player.PlayerId(); }))
        return;
    _players.push_back(&player);
    PlayerAdded.Raise(player);
}

void World::EnsureSpawnRecords()
{
    for (const auto& data : _playerDatas)
        _worldData.GetSpawnInfo(data->id);
}

void World::RaiseWorldBuilded()
{
    ThreadProcessor::Instance().AddTask(_game, [this] { StartLiquids(); }, Priority::MainThread);
    ThreadProcessor::Instance().AddTask(_game, [this] { StartPlayers(); }, Priority::MainThread);
}

void World::StartLiquids()
{
    if (_liquidController)
        _worldData.updatedLiquids = _liquidController->GetLiquids();
    _liquidController = std::make_unique<LiquidController>(_mainInstance, *this);
}

void World::StartPlayers()
{
    if (_worldBuilded)
        return;
    _mainInstance.GetFrameEvents().OnTick.Subscribe(_game, [this](std::int64_t) { OnTick(); });
    for (const auto& data : _playerDatas)
        SpawnPlayer(data);
    StartWorldBuilded.Raise();
    AnalyticsManager::Instance().SendWorldCreated(_worldData.isTutorial);
    _worldBuilded = true;
}

// A world's record and its chunks are separate files, so a page killed while it saved may keep where the player stood
// and lose the chunk with the blocks that the player had dug to stand there. The player then comes back beside them,
// in the nearest room that it fits, above before below, rather than inside them, where it could never come to rest.
void World::SpawnPlayer(const std::shared_ptr<PlayerData>& data)
{
    // The player is announced before it is made from its record: PlayerAdded's handlers only subscribe to it.
    auto& player = dynamic_cast<IPlayer&>(Entity::FromPool(_mainInstance, EntityId::Player));
    Vector2i cell = _worldData.GetSpawnInfo(data->id).spawnPosition;
    if (const IChunk* chunk = GetChunk(cell); chunk && cell.y == 0)
        cell.y = chunk->GetHeight(Helper::WorldToInChunkPos(cell).x) + SpawnHeightAboveGround;
    else if (chunk && !CanFit(cell, player.BoundsSizeInt()))
        cell = FindNearestEmptySpace(cell, player.BoundsSizeInt(), RoomForASpawnedPlayer);
    data->position = cell.ToVector2();

    RegisterPlayer(player);
    player.Create(data);
    player.Spawn(cell, false);
}

void World::OnTick()
{
    if (++_ticksSinceSave < TickToSave)
        return;
    _ticksSinceSave = 0;
    Save();
}

// Each file is a task of its own, so that one that fails does not hold up the rest.
void World::Save(std::function<void()> onComplete)
{
    SaveChunks(_chunks);

    for (const IPlayer* player : _players) {
        SpawnPositionInfo& spawn = _worldData.GetSpawnInfo(player->PlayerId());
        spawn.spawnPosition = player->StatsController().IsAlive() ? player->CurrentPosWorld() : spawn.respawnPosition;
    }
    _worldData.isNew = false;
    QueueRecordWrite();

    ThreadProcessor& tasks = ThreadProcessor::Instance();
    for (IPlayer* player : _players)
        Log::Guard("saving a player", [&] {
            for (auto& write : player->PrepareSave())
                tasks.AddTask(std::move(write), Priority::High);
        });

    if (onComplete)
        tasks.AddTaskAfterHigh(_game, std::move(onComplete));
}

void World::QueueRecordWrite()
{
    ThreadProcessor::Instance().AddTask(
        [&files = _mainInstance.GetWorldFiles(), record = _worldData, clock = _mainInstance.GetFrameEvents().Time()] {
            files.WriteWorld(record, clock);
        },
        Priority::High);
}

void World::UpdateWaterInWorldData()
{
    if (_liquidController)
        _worldData.updatedLiquids = _liquidController->GetLiquids();
    QueueRecordWrite();
}

void World::ExitWorld(IPlayer* player, std::function<void()> onComplete)
{
    _mainInstance.GetFrameEvents().Pause();
    OnExitWorld.Raise();
    UpdateWaterInWorldData();
    Save([this, world = CurrentLife(), player, onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
        if (world.IsAlive())
            std::erase(_players, player);
    });
}

void World::OnGameEjected()
{
    _game.EndLife();
    _mainInstance.GetFrameEvents().Pause();
    _liquidController.reset();
    _pendingChunks.clear();
    Unload(std::vector(_chunks.begin(), _chunks.end()));
    _players.clear();
}

} // namespace Quorvale
