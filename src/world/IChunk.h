#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"
#include "core/Vector1i.h"
#include "core/Vector2i.h"
#include "engine/base/Event.h"
#include "engine/base/Tracked.h"
#include "world/RenderSource.h"
#include "world/light/LightData.h"

#include <functional>
#include <span>
#include <vector>

namespace Quorvale {

class Drop;
class IChunklet;
class ILivingCreature;
struct SpecialBlockData;

// One loaded column of the world, 32 cells wide. Positions are in-chunk ones (x 0..31, y 0..1183) and are not checked.
//
// Chunks are pooled, and come and go on the main thread. Keep one across frames, or in a task, by
// Engine::Handle<IChunk>. A worker takes the world lock, tests its handle, copies what it needs and lets go.
class IChunk : public Engine::Tracked {
public:
    static constexpr int CellCount = Constants::ChunkSizeX * Constants::ChunkSizeY;
    static constexpr int ChunkletCount = Constants::ChunkletsInChunk;

    static constexpr int CellIndex(int x, int y) { return x + Constants::ChunkSizeX * y; }

    // The top row counts as out of range, though it can be read.
    static constexpr bool IsInRange(int x, int y)
    {
        return x >= 0 && x < Constants::ChunkSizeX && y >= 0 && y < Constants::ChunkSizeY - 1;
    }
    static bool IsInRange(Vector2i pos) { return IsInRange(pos.x, pos.y); }

    virtual ~IChunk() = default;

    // The chunk's key: its left column.
    virtual Vector1i WorldPos() const = 0;
    virtual bool IsReady() const = 0;
    // Whether the chunk differs from its file.
    virtual bool IsChanged() const = 0;
    virtual void MarkAsChanged() = 0;

    // Null while that column is not loaded.
    virtual IChunk* LeftNeighbor() const = 0;
    virtual IChunk* RightNeighbor() const = 0;

    // Index 0..36, from the bottom.
    virtual IChunklet& GetChunklet(int index) = 0;
    virtual const IChunklet& GetChunklet(int index) const = 0;

    // Both by CellIndex.
    virtual std::span<const TileData> Tiles() const = 0;
    virtual std::span<const LightData> Lights() const = 0;

    TileData GetTile(int x, int y) const { return Tiles()[CellIndex(x, y)]; }
    TileData GetTile(Vector2i pos) const { return GetTile(pos.x, pos.y); }
    // pos.x may reach into either neighbour; TileSet::Void where there is no such cell.
    TileData GetTileOrNeighbors(Vector2i pos) const;
    LightData GetLight(int index) const { return Lights()[index]; }
    LightData GetLight(int x, int y) const { return GetLight(CellIndex(x, y)); }
    LightData GetLight(Vector2i pos) const { return GetLight(pos.x, pos.y); }

    // Writes the given layer of a cell and tells nobody: that is for IWorld::UpdateBlock.
    virtual void SetTile(Vector2i pos, TileData tile, ChunkletLayer layer, bool updateBiome) = 0;
    void SetTile(int x, int y, TileData tile, ChunkletLayer layer, bool updateBiome)
    {
        SetTile(Vector2i(x, y), tile, layer, updateBiome);
    }
    // Stores a picture variant without marking the chunk changed. Walls are left alone.
    virtual void SetDecor(int x, int y, ChunkletLayer layer, std::uint8_t decor) = 0;

    // The row of the column's topmost solid block, or -1.
    virtual int GetHeight(int x) const = 0;

    // Queues a light pass over all rows on the High worker. Afterwards, if the chunk is still loaded, LightUpdated
    // is raised for every chunklet and then onComplete is called, both on the main thread.
    virtual void CalculateSkyLight(std::function<void()> onComplete = {}) = 0;

    // The three lists change when anything in them dies or moves on: walk a copy if that can happen meanwhile.
    virtual const std::vector<Drop*>& Items() const = 0;
    virtual const std::vector<ILivingCreature*>& Entities() const = 0; // all creatures but the players
    virtual const std::vector<ILivingCreature*>& Players() const = 0;
    virtual void AddItem(Drop& drop) = 0;
    virtual void RemoveItem(Drop& drop) = 0;
    virtual void AddEntity(ILivingCreature& creature) = 0;
    virtual void RemoveEntity(ILivingCreature& creature) = 0;

    // The world passes all but the first on as its own events.
    Engine::Event<IChunk&> ChunkRendered; // after every 37th showing of a chunklet
    Engine::Event<IChunk&> ChunkDisposed;
    Engine::Event<Vector2i> BiomeTileChanged;
    Engine::Event<Vector2i, bool> ChunkletActivated;
    Engine::Event<const std::vector<SpecialBlockData>&> SpecialBlocksAdded;
    Engine::Event<IChunk&, int> LightUpdated;
    Engine::Event<IChunk&, int, RenderSource> RenderRequested;
    Engine::Event<IChunk&, int, int, int> HeightMapChanged;
};

} // namespace Quorvale
