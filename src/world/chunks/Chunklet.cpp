/*
 * Counts the biome-defining tiles of one chunklet and shows its mesh through a pooled ChunkletGO.
 * Init has to come first, as RenderChunklet does nothing without a main instance. Changed counts
 * only set a flag, which the next RenderChunklet turns into an event.
 */
#include "world/chunks/Chunklet.h"

#include "catalogue/BiomeSet.h"
#include "core/IMainInstance.h"
#include "core/pools/PoolManager.h"
#include "rendering/ChunkletGO.h"
#include "rendering/MeshData.h"

#include <utility>

namespace Quorvale {

void Chunklet::Init(Vector2i worldPos, IMainInstance& mainInstance)
{
    _mainInstance = &mainInstance;
    _worldPos = worldPos;
    _dirtyBlocksCount = 0;
    _biomeTiles.clear();
    // UpdateBiomeTiles only adjusts the entries made here and never adds one.
    for (const ItemId id : BiomeSet::BlocksDefiningBiome)
        _biomeTiles.emplace_back(id, 0);
}

void Chunklet::Dispose()
{
    Disable();
    _biomeTiles.clear();
    _mainInstance = nullptr;
}

void Chunklet::UpdateBiomeTiles(TileData cell, int count)
{
    UpdateBiomeTiles(cell.tileId, count);
    UpdateBiomeTiles(cell.wallId, count);
}

void Chunklet::UpdateBiomeTiles(ItemId itemId, int count)
{
    for (auto& [id, total] : _biomeTiles) {
        if (id == itemId) {
            total = static_cast<std::int16_t>(total + count);
            _biomeTilesChanged = true;
        }
    }
}

void Chunklet::RenderChunklet(const MeshData& meshData)
{
    if (!_mainInstance)
        return;
    if (!_chunkletGo) {
        _chunkletGo = _mainInstance->GetPoolManager().Get<ChunkletGO>();
        _chunkletGo->Init(_worldPos, false);
    }
    _chunkletGo->RenderMesh(meshData, IsEmpty());

    // Raised for the first mesh after the chunklet was hidden, not for each rebuilt one.
    if (!_isRendered)
        SpecialBlocksAdded.Raise(meshData.SpecialBlocks());
    _isRendered = true;
    ChunkletActivated.Raise(_worldPos, true);
    // Cleared before the event, so a change made by a listener waits for the next mesh.
    if (std::exchange(_biomeTilesChanged, false))
        BiomeTileChanged.Raise(_worldPos);
}

void Chunklet::Disable()
{
    if (ChunkletGO* shown = std::exchange(_chunkletGo, nullptr).Get())
        shown->Dispose();
    ChunkletActivated.Raise(_worldPos, false);
    _isRendered = false;
}

} // namespace Quorvale
