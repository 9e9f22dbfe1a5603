/*
 * Holds the loaded world as a fixed row of chunk pointers, beside its record, its players and its
 * liquids, and passes changes on to listeners as events. Init has to come before the first chunk
 * is read, because it puts in the store made for the world's id and seed. RaiseWorldBuilded then
 * queues the liquids and, after them, the players, whose start also begins the ticks that lead to
 * regular saves. File writes run in queued tasks that keep the store alive by themselves, while
 * the start-up tasks and the queued events belong to _game and end with it.
 */
#pragma once

#include "core/Constants.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/chunks/ChunkStore.h"

#include <array>
#include <map>

namespace Quorvale {

class Chunk;
class IMainInstance;
class LiquidController;

// World.cpp has entering, saving and leaving; the rest is in WorldChunks.cpp, WorldCells.cpp, WorldChanges.cpp,
// WorldQueries.cpp and WorldCreatures.cpp.
class World final : public IWorld {
public:
    // OnTick saves on the 200th tick and counts again from zero; a Save called from elsewhere
    // leaves the count alone.
    static constexpr int TickToSave = 200;

    World(IMainInstance& mainInstance, WorldType worldType, int worldSize);
    ~World() override;

    int WorldSize() const override { return _worldSize; }
    // The same whatever _worldSize says, since _chunks and the bounds checks are laid out by this
    // constant.
    Vector2i Size() const override { return Constants::SmallWorld; }
    WorldType GetWorldType() const override { return _worldType; }
    int WaterHeightBase() const override { return 778; }
    WorldLayer WorldPosToLayer(int height) const override;
    int LayerToTopWorldPos(WorldLayer layer) const override { return TopRowOf(layer); }

    void Init(WorldData worldData) override;
    WorldData& GetWorldData() override { return _worldData; }
    void RaiseWorldBuilded() override;
    bool WorldBuilded() const override { return _worldBuilded; }
    // Only queues the file writes, so wait for onComplete rather than the return. A dead player is
    // recorded at its respawn position, a living one where it stands.
    void Save(std::function<void()> onComplete = {}) override;
    void UpdateWaterInWorldData() override;
    // Once the save's tasks have run, onComplete is called first and the player leaves _players
    // after it. As onComplete may destroy the world, the life captured beforehand is checked
    // before _players is touched.
    void ExitWorld(IPlayer* player, std::function<void()> onComplete) override;

    const std::vector<IPlayer*>& Players() const override { return _players; }
    const std::vector<std::shared_ptr<PlayerData>>& PlayerDatas() const override { return _playerDatas; }
    void RegisterPlayer(PlayerData playerData) override;
    void RegisterPlayer(IPlayer& player) override;

    std::vector<IChunk*> Chunks() const override;
    IChunk* GetChunk(Vector1i posX) const override;
    IChunk* GetChunk(Vector2i worldPos) const override;
    Vector1i WorldToChunkPosition(Vector2i worldPos) const override;
    void CreateChunk(Vector1i posX, std::function<void(IChunk*)> onComplete = {}) override;
    IChunk& CreateChunk(const ChunkRecord& record) override;
    void DestroyChunk(Vector1i posX) override;
    void DestroyAllChunk() override;
    std::function<Steps()> PrepareChunkRead(Vector1i posX, std::shared_ptr<ChunkRecordPtr> into) const override;

    TileData GetTileData(Vector2i worldPos) const override;
    TileData GetTileData(const IChunk& chunk, Vector2i localPos) const override;
    LightData GetLightData(Vector2i worldPos) const override;
    TileDataPosition GetTileDataPosition(Vector2i worldPos) const override;
    WorldPositionInfo GetWorldPositionInfo(Vector2i worldPos) const override;
    std::vector<TileDataPosition> GetBlocksAroundCurrent(Vector2i worldPos, int radius, int radiusY) const override;
    bool IsInChunkRange(int x, int y) const override;
    // The single = is an assignment: it clears the caller's flag and returns that same false.
    bool IsCustomCollider(Vector2i, bool& treatAsCollider) const override { return treatAsCollider = false; }

    bool UpdateBlock(Vector2i worldPos, TileData tileData, ChunkletLayer layer, bool raiseSolidChanged,
                     bool raiseWaterChanged, bool updateRender) override;
    bool UpdateBlock(const EvolvedBlocks& batch, bool raiseSolidChanged, bool raiseWaterChanged,
                     bool updateRender) override;
    void AddRenderChunlets(int x, int y, IChunk& chunk) override;
    void RiseTileChanged(IChunk& chunk, std::vector<BlockChange> changes) override;
    void RiseLiquidTileChanged(IChunk& chunk, std::vector<BlockChange> changes) override;
    void UpdatePoint(MiniMapPointType pointType, Vector2i worldPos, bool draw) override;
    void ClearSpawnPosition(const IEntity& entity, Vector2i spawnPosition) override;

    bool CanFit(Vector2i pos, Vector2i bounds, bool onlyWater = false, bool afraidOfWater = false) const override;
    bool CanBuild(Vector2i pos, Vector2i bounds, ChunkletLayer layer, bool needColliderUnder) const override;
    bool BuiltWalls(Vector2i pos, Vector2i bounds) const override;
    Vector2i FindNearestEmptySpace(Vector2i worldPos, Vector2i bounds, int radius) const override;
    bool CanSeeTarget(Vector2i position, Vector2i target, float distance) const override;
    Vector2i FindCollisionPoint(Vector2 origin, Vector2 direction, const IEntity* target) const override;
    Vector2i FindCollisionPoint(Vector2i position, Vector2 delta, Vector2 direction,
                                const IEntity* target) const override;

    using IWorld::GetNearbyEntities;
    std::vector<ILivingCreature*> GetNearbyEntities(const IChunk* occupiedChunk,
                                                    std::span<const EntityBehavior> behaviors) const override;
    std::vector<ILivingCreature*> GetNearbyPlayers(const IChunk* occupiedChunk) const override;
    int ContainsEntity(EntityId entityId) const override;
    int ContainsEntity(EntityId entityId, const IChunk& chunk) const override;
    int GetTotalEntities(bool critters) const override;

private:
    // A chunk whose file is being read. Dropping it calls the load off.
    struct PendingChunk : Engine::Tracked {
        // Requests for the same chunk made during its load gather here and are answered together,
        // in the order they came.
        std::vector<std::function<void(IChunk*)>> callbacks;
    };

    // Called by Init as well as by RegisterPlayer(PlayerData), because Init replaces the whole
    // record, so either may come first.
    void EnsureSpawnRecords();
    void StartLiquids();
    void StartPlayers();
    // A spawn cell with y = 0 in a loaded chunk is put above the ground: a height of 800 there
    // gives row 803.
    void SpawnPlayer(const std::shared_ptr<PlayerData>& data);
    void OnTick();
    // The task gets a copy of the record and the clock as they are now, so later changes to
    // _worldData do not reach a write that is still queued.
    void QueueRecordWrite();
    // Ends _game first, so that its tasks and subscriptions stop before the chunks go. The chunk
    // writes that Unload queues have no owner and hold the store themselves, so they are not
    // called off with it.
    void OnGameEjected();

    // Null outside the loaded world.
    Chunk* ChunkOfCell(Vector2i worldPos) const;
    Chunk* FindChunk(Vector1i posX) const;
    void FinishLoading(Vector1i posX, const ChunkRecord* record);
    void ForwardEvents(Chunk& chunk);
    void SaveChunks(std::span<Chunk* const> chunks);
    void Unload(std::span<Chunk* const> chunks);

    // At once: on this thread, before this returns, and its meshes ahead of the others.
    void UpdateLight(std::span<Chunk* const> chunks, std::span<const Vector2i> points, bool atOnce);
    void AddRenderChunlets(int x, int y, IChunk& chunk, RenderSource source);

    IMainInstance& _mainInstance;
    WorldType _worldType;
    int _worldSize;
    WorldData _worldData;
    bool _worldBuilded = false;
    int _ticksSinceSave = 0;
    std::vector<IPlayer*> _players;
    std::vector<std::shared_ptr<PlayerData>> _playerDatas;
    std::array<Chunk*, Constants::SmallWorld.x / Constants::ChunkSizeX> _chunks{}; // by column; the pool owns them
    // Each entry is also the owner of its load's tasks, so it must stay at one address: a map's
    // nodes do not move when other keys come and go.
    std::map<Vector1i, PendingChunk> _pendingChunks;
    std::shared_ptr<ChunkStore> _store; // shared with queued tasks, which outlive the world
    std::unique_ptr<LiquidController> _liquidController;
    Engine::Tracked _game; // owns the tasks and subscriptions, until the game is left
};

} // namespace Quorvale
