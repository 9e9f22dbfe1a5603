#pragma once

#include "core/IPoolable.h"
#include "world/IChunk.h"
#include "world/chunks/Chunklet.h"
#include "world/light/LightProcessor.h"

#include <array>
#include <vector>

namespace Quorvale {

class IMainInstance;
struct ChunkRecord;

class Chunk final : public IChunk, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 6, .maxCapacity = 7};
    static std::shared_ptr<Chunk> CreatePooled();

    explicit Chunk(IMainInstance& mainInstance);

    // Makes a pooled chunk the record's column, with its cells and light. The world sees to all else in the record.
    void Init(const ChunkRecord& record);
    // Copies the cells and light into a record; the chunk then counts as unchanged.
    void Save(ChunkRecord& record);
    // Links both ways. Either may be null.
    void Link(Chunk* left, Chunk* right);
    // Takes the chunk and all in it but the players out of play, and gives it back to its pool. Saves nothing.
    void Dispose() override;

    Vector1i WorldPos() const override { return _worldPos; }
    bool IsReady() const override { return _isReady; }
    bool IsChanged() const override { return _isChanged; }
    void MarkAsChanged() override { _isChanged = true; }
    Chunk* LeftNeighbor() const override { return _leftNeighbor; }
    Chunk* RightNeighbor() const override { return _rightNeighbor; }
    Chunklet& GetChunklet(int index) override { return _chunklets[index]; }
    const Chunklet& GetChunklet(int index) const override { return _chunklets[index]; }

    std::span<const TileData> Tiles() const override { return _tiles; }
    using IChunk::SetTile;
    void SetTile(Vector2i pos, TileData tile, ChunkletLayer layer, bool updateBiome) override;
    void SetDecor(int x, int y, ChunkletLayer layer, std::uint8_t decor) override;
    int GetHeight(int x) const override { return _heightMap[x]; }

    std::span<const LightData> Lights() const override { return _lights; }
    // False when the row had that light already. Light does not mark the chunk changed.
    bool TrySetLightRow(int y, std::span<const LightData, Constants::ChunkSizeX> row);
    LightProcessor& GetLightProcessor() { return _lightProcessor; }
    const LightCells& GetLightCells() const { return _lightCells; }
    void CalculateSkyLight(std::function<void()> onComplete = {}) override;

    const std::vector<Drop*>& Items() const override { return _items; }
    const std::vector<ILivingCreature*>& Entities() const override { return _entities; }
    const std::vector<ILivingCreature*>& Players() const override { return _players; }
    void AddItem(Drop& drop) override;
    void RemoveItem(Drop& drop) override;
    void AddEntity(ILivingCreature& creature) override;
    void RemoveEntity(ILivingCreature& creature) override;

private:
    void OnChunkletActivated(Vector2i chunkletPos, bool active);
    void CountCell(int y, TileData cell, int count, bool updateBiome);
    void RecalculateHeight(Vector2i changed);
    int TopColliderBelow(int x, int y) const;
    void Unlink();
    void DisposeOccupants();

    IMainInstance& _mainInstance;
    Vector1i _worldPos;
    bool _isReady = false;
    bool _isChanged = false;
    int _renderedCount = 0; // showings since the last ChunkRendered
    Chunk* _leftNeighbor = nullptr;
    Chunk* _rightNeighbor = nullptr;
    std::vector<TileData> _tiles = std::vector<TileData>(CellCount);
    std::vector<LightData> _lights = std::vector<LightData>(CellCount);
    LightCells _lightCells; // follows _tiles
    std::array<int, Constants::ChunkSizeX> _heightMap{};
    std::array<Chunklet, ChunkletCount> _chunklets;
    LightProcessor _lightProcessor{*this};
    std::vector<Drop*> _items;
    std::vector<ILivingCreature*> _entities;
    std::vector<ILivingCreature*> _players;
};

} // namespace Quorvale
