#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/cells/WorldLayer.h"
#include "catalogue/ids/EntityId.h"
#include "core/Vector1i.h"
#include "core/Vector2i.h"
#include "core/threads/Steps.h"
#include "engine/base/Event.h"
#include "engine/base/Tracked.h"
#include "engine/math/Vector2.h"
#include "entities/EntityBehavior.h"
#include "world/EvolvedBlocks.h"
#include "world/MiniMapPointType.h"
#include "world/RenderSource.h"
#include "world/TileDataPosition.h"
#include "world/WorldPositionInfo.h"
#include "world/WorldType.h"
#include "world/light/LightData.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Quorvale {

class IChunk;
class IEntity;
class ILivingCreature;
class IPlayer;
struct ChunkRecord;
struct PlayerData;
struct SpecialBlockData;
struct WorldData;

// The world being played: its loaded chunks, its record and its players.
//
// Call it on the main thread; a worker may read chunks, cells and light while it holds the world lock. Events and
// call-backs arrive on the main thread unless they say otherwise.
class IWorld : public Engine::Tracked {
public:
    virtual ~IWorld() = default;

    // How many chunks are kept loaded around the player.
    virtual int WorldSize() const = 0;
    // In cells.
    virtual Vector2i Size() const = 0;
    virtual WorldType GetWorldType() const = 0;
    virtual int WaterHeightBase() const = 0;
    virtual WorldLayer WorldPosToLayer(int height) const = 0;
    virtual int LayerToTopWorldPos(WorldLayer layer) const = 0;

    // --- Entering and leaving

    // Takes over the record of the world about to be entered, and sets the clock from it.
    virtual void Init(WorldData worldData) = 0;
    // An empty record until Init.
    virtual WorldData& GetWorldData() = 0;
    // Starts the liquids and, the first time, the players and the autosave. Comes once the first chunks are in.
    virtual void RaiseWorldBuilded() = 0;
    virtual bool WorldBuilded() const = 0;
    // Copies the changed chunks, the record and the players now, and writes them on the High worker.
    // Calls back whether or not the writes succeed; a chunk that failed is tried again by the next save.
    virtual void Save(std::function<void()> onComplete = {}) = 0;
    // Stores the liquid cells to wake in the record, and queues a write of the world file.
    virtual void UpdateWaterInWorldData() = 0;
    // Pauses the clock and saves; after onComplete the player, if any, is unregistered.
    virtual void ExitWorld(IPlayer* player, std::function<void()> onComplete) = 0;

    // --- Players

    virtual const std::vector<IPlayer*>& Players() const = 0;
    virtual const std::vector<std::shared_ptr<PlayerData>>& PlayerDatas() const = 0;
    // Chooses the one saved player who will enter.
    virtual void RegisterPlayer(PlayerData playerData) = 0;
    virtual void RegisterPlayer(IPlayer& player) = 0;

    // --- Chunks

    // From left to right.
    virtual std::vector<IChunk*> Chunks() const = 0;
    // Null when not loaded.
    virtual IChunk* GetChunk(Vector1i posX) const = 0;
    virtual IChunk* GetChunk(Vector2i worldPos) const = 0;
    virtual Vector1i WorldToChunkPosition(Vector2i worldPos) const = 0;
    // Reads the chunk's file on the High worker, then brings the chunk and all in it into play. onComplete gets the
    // chunk: at once when it is loaded already; null when it lies outside the world, cannot be read, or is destroyed
    // before it arrives.
    virtual void CreateChunk(Vector1i posX, std::function<void(IChunk*)> onComplete = {}) = 0;
    // Brings a chunk into play from a record, at once. A column that is loaded already stays as it is.
    virtual IChunk& CreateChunk(const ChunkRecord& record) = 0;
    // Unloads the chunk at once; what changed is written on the High worker, before any later read of that column.
    virtual void DestroyChunk(Vector1i posX) = 0;
    virtual void DestroyAllChunk() = 0;
    // Work in steps for the High worker that puts into `into` a column as last saved, and registers and spawns nothing.
    // It throws SaveError when the column cannot be read.
    virtual std::function<Steps()> PrepareChunkRead(Vector1i posX,
                                                    std::shared_ptr<std::shared_ptr<const ChunkRecord>> into) const = 0;

    // --- Reading cells. Outside the loaded world a cell is TileSet::Void and its light LightData::Undefined.

    virtual TileData GetTileData(Vector2i worldPos) const = 0;
    // localPos.x may reach into either neighbour: -32..63.
    virtual TileData GetTileData(const IChunk& chunk, Vector2i localPos) const = 0;
    virtual LightData GetLightData(Vector2i worldPos) const = 0;
    virtual TileDataPosition GetTileDataPosition(Vector2i worldPos) const = 0;
    virtual WorldPositionInfo GetWorldPositionInfo(Vector2i worldPos) const = 0;
    // For radiusY rows from worldPos up, the cells 1..radius to the right and left, in pairs; then a blank row.
    virtual std::vector<TileDataPosition> GetBlocksAroundCurrent(Vector2i worldPos, int radius, int radiusY) const = 0;
    virtual bool IsInChunkRange(int x, int y) const = 0;
    virtual bool IsCustomCollider(Vector2i worldPos, bool& treatAsCollider) const = 0;

    // --- Changing cells

    // Writes one layer of a cell and applies that as a batch; false when the cell is not loaded.
    virtual bool UpdateBlock(Vector2i worldPos, TileData tileData, ChunkletLayer layer, bool raiseSolidChanged,
                             bool raiseWaterChanged, bool updateRender) = 0;
    // Sees to meshes, events and light for cells that are already written; false for an empty batch.
    virtual bool UpdateBlock(const EvolvedBlocks& batch, bool raiseSolidChanged, bool raiseWaterChanged,
                             bool updateRender) = 0;
    // Requests new meshes for the chunklets that show or border an in-chunk cell.
    virtual void AddRenderChunlets(int x, int y, IChunk& chunk) = 0;
    // The same, for a cell given both ways; its world position is not needed.
    void UpdateRederer(Vector2i, Vector2i inChunkPos, IChunk& chunk)
    {
        AddRenderChunlets(inChunkPos.x, inChunkPos.y, chunk);
    }
    // These two raise their event in a later task, if the chunk is still loaded then.
    virtual void RiseTileChanged(IChunk& chunk, std::vector<BlockChange> changes) = 0;
    virtual void RiseLiquidTileChanged(IChunk& chunk, std::vector<BlockChange> changes) = 0;
    virtual void UpdatePoint(MiniMapPointType pointType, Vector2i worldPos, bool draw) = 0;
    // Digs out the blocks that would trap the entity at that cell.
    virtual void ClearSpawnPosition(const IEntity& entity, Vector2i spawnPosition) = 0;

    // --- Boxes, given by lower-left cell and size, and lines

    virtual bool CanFit(Vector2i pos, Vector2i bounds, bool onlyWater = false, bool afraidOfWater = false) const = 0;
    virtual bool CanBuild(Vector2i pos, Vector2i bounds, ChunkletLayer layer, bool needColliderUnder) const = 0;
    // Whether a wall built by a player stands behind every cell.
    virtual bool BuiltWalls(Vector2i pos, Vector2i bounds) const = 0;
    // worldPos itself when the box fits nowhere within the radius.
    virtual Vector2i FindNearestEmptySpace(Vector2i worldPos, Vector2i bounds, int radius) const = 0;
    virtual bool CanSeeTarget(Vector2i position, Vector2i target, float distance) const = 0;
    // The first cell that is solid, lava, unloaded or inside the target (which may be null): along a ray, its origin's
    // cell included; or along the line that starts at position + delta, its first cell left out.
    virtual Vector2i FindCollisionPoint(Vector2 origin, Vector2 direction, const IEntity* target) const = 0;
    virtual Vector2i FindCollisionPoint(Vector2i position, Vector2 delta, Vector2 direction,
                                        const IEntity* target) const = 0;

    // --- Creatures. "Nearby" is the chunk, its left and its right neighbour; a null chunk has nobody near.

    virtual std::vector<ILivingCreature*> GetNearbyEntities(const IChunk* occupiedChunk,
                                                            std::span<const EntityBehavior> behaviors) const = 0;
    std::vector<ILivingCreature*> GetNearbyEntities(const IChunk* occupiedChunk,
                                                    std::initializer_list<EntityBehavior> behaviors) const
    {
        return GetNearbyEntities(occupiedChunk, std::span(behaviors.begin(), behaviors.size()));
    }
    virtual std::vector<ILivingCreature*> GetNearbyPlayers(const IChunk* occupiedChunk) const = 0;
    // How many there are of a kind.
    virtual int ContainsEntity(EntityId entityId) const = 0;
    virtual int ContainsEntity(EntityId entityId, const IChunk& chunk) const = 0;
    // The peaceful or the hostile creatures near each chunk, summed: most count three times.
    virtual int GetTotalEntities(bool critters) const = 0;

    // --- Events. A chunklet is named by its lower-left cell, or by its chunk and index.

    Engine::Event<> StartWorldBuilded;
    Engine::Event<> OnExitWorld;
    Engine::Event<IPlayer&> PlayerAdded;
    Engine::Event<IChunk&> ChunkCreated;
    Engine::Event<Vector1i> ChunkDisposed;
    Engine::Event<IChunk&, std::span<const BlockChange>> TileChanged;
    Engine::Event<IChunk&, std::span<const BlockChange>> LiquidTileChanged;
    Engine::Event<IChunk&, int> LightUpdated;
    // A chunklet's mesh is out of date. The index is always in range.
    Engine::Event<IChunk&, int, RenderSource> RenderRequested;
    Engine::Event<Vector2i, bool> ChunkletActivated; // (chunklet, shown)
    Engine::Event<const std::vector<SpecialBlockData>&> SpecialBlocksAdded;
    Engine::Event<Vector2i> BiomeTileChanged;
    Engine::Event<MiniMapPointType, Vector2i, bool> MinimapPoitUpdated; // (type, cell, draw)
    Engine::Event<IChunk&, int, int, int> HeightMapChanged;             // (chunk, column, old, new)
};

} // namespace Quorvale
