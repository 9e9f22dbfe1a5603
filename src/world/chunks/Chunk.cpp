/*
 * Keeps one column of the world: its cells and light, and the drops, creatures and players now in
 * it. Init fills a pooled chunk from a record, and Dispose empties it and returns it to the pool.
 * In between, SetTile is the way to change a cell, since it keeps the light cells, the chunklets'
 * counts and the height map in step with the tiles. Events from the chunklets are passed on as the
 * chunk's own.
 */
#include "world/chunks/Chunk.h"

#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "entities/ILivingCreature.h"
#include "items/drops/IDropManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "world/records/ChunkRecord.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quorvale {
namespace {

constexpr int ChunkletCells = Constants::ChunkletSizeX * Constants::ChunkletSizeY;

// Only a write of the whole cell can clear a player bit.
void WriteLayer(TileData& cell, TileData tile, ChunkletLayer layer)
{
    const bool byPlayer = tile.IsLayerGeneratedByPlayer(layer);
    switch (layer) {
    case ChunkletLayer::Main:
        // Building a collider also drives the liquid out of the cell; a tile that is no collider
        // leaves the liquid alone.
        cell.UpdateMainTile(tile.tileId, tile.brickStyle, tile.tileDecorId, tile.faceDirection, byPlayer);
        // Saved worlds have depth 1 in such cells.
        if (tile.GetTileSettings().IsCollider())
            cell.UpdateLiquid(LiquidType::None, 1, tile.IsLayerGeneratedByPlayer(ChunkletLayer::Liquid));
        break;
    case ChunkletLayer::Wall: cell.UpdateWallTile(tile.wallId, tile.wallDecorId, byPlayer); break;
    case ChunkletLayer::Liquid: cell.UpdateLiquid(tile.liquidType, tile.depth, byPlayer); break;
    case ChunkletLayer::All: cell = tile; break;
    }
}

} // namespace

std::shared_ptr<Chunk> Chunk::CreatePooled()
{
    return std::make_shared<Chunk>(Main::Instance());
}

Chunk::Chunk(IMainInstance& mainInstance) : _mainInstance(mainInstance) {}

void Chunk::Init(const ChunkRecord& record)
{
    _worldPos = Vector1i(record.x);
    // The tiles have to be in place first, because the light cells and the height map are both
    // derived from them.
    _tiles = record.tiles;
    _lightCells.Assign(_tiles);
    _lights = record.light;
    for (int x = 0; x < Constants::ChunkSizeX; ++x)
        _heightMap[x] = TopColliderBelow(x, Constants::ChunkSizeY);

    for (int i = 0; i < ChunkletCount; ++i) {
        Chunklet& chunklet = _chunklets[i];
        chunklet.Init({record.x, i * Constants::ChunkletSizeY}, _mainInstance);
        // Rows are stored one after another and a chunklet spans the full width, so its cells form
        // one unbroken stretch. The content count is taken afresh from them, while the biome
        // counts come from the record.
        const auto cells = Tiles().subspan(i * ChunkletCells, ChunkletCells);
        chunklet.SetDirtyBlocksCount(static_cast<int>(std::ranges::count_if(cells, &TileData::HasContent)));
        for (const BiomeTileCount& entry : record.biomeTiles[i])
            chunklet.UpdateBiomeTiles(entry.itemId, entry.count);

        chunklet.ChunkletActivated.Subscribe(*this,
                                             [this](Vector2i pos, bool active) { OnChunkletActivated(pos, active); });
        chunklet.BiomeTileChanged.Subscribe(*this, [this](Vector2i pos) { BiomeTileChanged.Raise(pos); });
        chunklet.SpecialBlocksAdded.Subscribe(*this, [this](const auto& blocks) { SpecialBlocksAdded.Raise(blocks); });
    }

    // Dispose leaves this list as it is, so a reused chunk could still point to the players of its
    // former place.
    _players.clear();
    _isReady = true;
    // Every chunk is written once after loading, which is what uses up a template's request for chest loot.
    _isChanged = true;
}

void Chunk::Save(ChunkRecord& record)
{
    record.x = _worldPos.x;
    record.tiles = _tiles;
    record.light = _lights;
    for (int i = 0; i < ChunkletCount; ++i) {
        // Cleared first, so that a record used before does not collect the same counts twice.
        record.biomeTiles[i].clear();
        for (const auto& [id, count] : _chunklets[i].BiomeTiles())
            record.biomeTiles[i].push_back({id, count});
    }
    _isChanged = false;
}

void Chunk::Link(Chunk* left, Chunk* right)
{
    _leftNeighbor = left;
    _rightNeighbor = right;
    if (left)
        left->_rightNeighbor = this;
    if (right)
        right->_leftNeighbor = this;
}

// Each neighbour's pointer back is cleared as well, so that none goes on pointing to a chunk that
// has returned to the pool.
void Chunk::Unlink()
{
    if (Chunk* left = std::exchange(_leftNeighbor, nullptr))
        left->_rightNeighbor = nullptr;
    if (Chunk* right = std::exchange(_rightNeighbor, nullptr))
        right->_leftNeighbor = nullptr;
}

void Chunk::Dispose()
{
    // A second call ends here, which keeps the chunk from being put into the pool twice.
    if (!std::exchange(_isReady, false))
        return;
    Unlink();
    _lightProcessor.ResetLight();
    _renderedCount = 0;
    for (Chunklet& chunklet : _chunklets)
        chunklet.Dispose();
    DisposeOccupants();
    _mainInstance.GetTileEntityManager().UnregisterTileEntitiesOnChunk(_worldPos);
    ChunkDisposed.Raise(*this);
    // Last of all, since from here on the pool may hand the chunk out again.
    _mainInstance.GetPoolManager().Put(*this);
}

void Chunk::DisposeOccupants()
{
    // The list is emptied before the walk. If disposing of a creature leads back to RemoveEntity,
    // it does not alter the vector being walked. The same holds for the drops.
    for (ILivingCreature* creature : std::exchange(_entities, {}))
        creature->Dispose();
    for (Drop* drop : std::exchange(_items, {}))
        _mainInstance.GetDropManager().RemoveItem(*drop);
}

void Chunk::SetTile(Vector2i pos, TileData tile, ChunkletLayer layer, bool updateBiome)
{
    const int index = CellIndex(pos.x, pos.y);
    TileData& cell = _tiles[index];
    // The old content is counted out before the write and the new content counted in after it.
    // Swapping one block for another thus leaves the chunklet's total unchanged, and emptying a
    // full cell lowers it by one.
    CountCell(pos.y, cell, -1, updateBiome);
    WriteLayer(cell, tile, layer);
    _lightCells.Set(index, cell);
    CountCell(pos.y, cell, 1, updateBiome);
    RecalculateHeight(pos);
    _isChanged = true;
}

void Chunk::SetDecor(int x, int y, ChunkletLayer layer, std::uint8_t decor)
{
    _tiles[CellIndex(x, y)].UpdateDecorId(decor, layer);
}

void Chunk::CountCell(int y, TileData cell, int count, bool updateBiome)
{
    if (!cell.HasContent())
        return;
    Chunklet& chunklet = _chunklets[y / Constants::ChunkletSizeY];
    chunklet.SetDirtyBlocksCount(chunklet.DirtyBlocksCount() + count);
    if (updateBiome)
        chunklet.UpdateBiomeTiles(cell, count);
}

// The height is the row of the topmost collider. Say it is 40: a change at 30 is ignored, a
// collider at 45 raises it to 45, and a cell at 45 without one keeps it at 40. If the collider at
// 40 goes, the search runs down from 39. It reads the new tile, so it must follow the write.
void Chunk::RecalculateHeight(Vector2i changed)
{
    const int oldHeight = _heightMap[changed.x];
    if (changed.y < oldHeight)
        return;
    int height = changed.y;
    if (!GetTile(changed).GetTileSettings().IsCollider())
        height = changed.y == oldHeight ? TopColliderBelow(changed.x, changed.y) : oldHeight;
    if (height == oldHeight)
        return;
    _heightMap[changed.x] = height;
    HeightMapChanged.Raise(*this, changed.x, oldHeight, height);
}

// The search starts one row below y, and a column without colliders gives -1.
int Chunk::TopColliderBelow(int x, int y) const
{
    do {
        --y;
    } while (y >= 0 && !GetTile(x, y).GetTileSettings().IsCollider());
    return y;
}

bool Chunk::TrySetLightRow(int y, std::span<const LightData, Constants::ChunkSizeX> row)
{
    LightData* stored = &_lights[CellIndex(0, y)];
    if (std::memcmp(stored, row.data(), row.size_bytes()) == 0)
        return false;
    std::ranges::copy(row, stored);
    return true;
}

void Chunk::CalculateSkyLight(std::function<void()> onComplete)
{
    _lightProcessor.UpdateStaticLight(std::move(onComplete));
}

void Chunk::AddItem(Drop& drop)
{
    _items.push_back(&drop);
    _isChanged = true;
}

void Chunk::RemoveItem(Drop& drop)
{
    std::erase(_items, &drop);
    _isChanged = true;
}

void Chunk::AddEntity(ILivingCreature& creature)
{
    if (creature.GetEntityId() == EntityId::None)
        return;
    (creature.GetEntityId() == EntityId::Player ? _players : _entities).push_back(&creature);
    // Only a creature that gets saved makes the chunk worth writing again.
    _isChanged |= creature.Serialize();
}

void Chunk::RemoveEntity(ILivingCreature& creature)
{
    if (creature.GetEntityId() == EntityId::None)
        return;
    std::erase(creature.GetEntityId() == EntityId::Player ? _players : _entities, &creature);
    _isChanged |= creature.Serialize();
}

void Chunk::OnChunkletActivated(Vector2i chunkletPos, bool active)
{
    // Only activations count; hiding a chunklet takes nothing off. ChunkRendered is raised before
    // the last chunklet's own event goes out.
    if (active && ++_renderedCount == ChunkletCount) {
        _renderedCount = 0;
        ChunkRendered.Raise(*this);
    }
    ChunkletActivated.Raise(chunkletPos, active);
}

} // namespace Quorvale
