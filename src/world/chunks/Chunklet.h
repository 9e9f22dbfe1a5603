#pragma once

#include "catalogue/cells/TileData.h"
#include "engine/base/Handle.h"
#include "world/IChunklet.h"

#include <vector>

namespace Quorvale {

class ChunkletGO;
class IMainInstance;

class Chunklet final : public IChunklet {
public:
    void Init(Vector2i worldPos, IMainInstance& mainInstance);
    // Hides the chunklet, which ignores meshes and biome counts until the next Init.
    void Dispose();

    Vector2i WorldPos() const override { return _worldPos; }
    int DirtyBlocksCount() const override { return _dirtyBlocksCount; }
    void SetDirtyBlocksCount(int count) { _dirtyBlocksCount = count; }
    bool IsRendered() const override { return _isRendered; }
    BiomeTileCounts BiomeTiles() const override { return _biomeTiles; }

    // Ids that define no biome are not counted. A change is announced with the next mesh.
    void UpdateBiomeTiles(TileData cell, int count);
    void UpdateBiomeTiles(ItemId itemId, int count);

    void RenderChunklet(const MeshData& meshData) override;
    void Disable() override;

private:
    IMainInstance* _mainInstance = nullptr; // null while the chunk is unloaded
    Vector2i _worldPos;
    Engine::Handle<ChunkletGO> _chunkletGo;
    std::vector<std::pair<ItemId, std::int16_t>> _biomeTiles;
    int _dirtyBlocksCount = 0;
    bool _biomeTilesChanged = false;
    bool _isRendered = false;
};

} // namespace Quorvale
