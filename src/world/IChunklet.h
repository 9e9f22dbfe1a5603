#pragma once

#include "catalogue/ids/ItemId.h"
#include "core/Vector2i.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Quorvale {

class MeshData;
struct SpecialBlockData;

// 32 x 32 cells of a chunk: the unit that is meshed, shown and counted for biomes. The cells themselves are the
// chunk's. It has no life of its own: across frames, keep the chunk's handle and the index.
class IChunklet {
public:
    using BiomeTileCounts = std::span<const std::pair<ItemId, std::int16_t>>;

    virtual ~IChunklet() = default;

    // The lower-left cell.
    virtual Vector2i WorldPos() const = 0;
    // How many cells hold a tile, a wall or a liquid.
    virtual int DirtyBlocksCount() const = 0;
    bool IsEmpty() const { return DirtyBlocksCount() == 0; }
    virtual bool IsRendered() const = 0;
    // One count for each id of BiomeSet::BlocksDefiningBiome, in that order; none while the chunk is unloaded.
    virtual BiomeTileCounts BiomeTiles() const = 0;

    // Shows a mesh; main thread. The mesh data stays the caller's.
    virtual void RenderChunklet(const MeshData& meshData) = 0;
    // Hides the chunklet; main thread.
    virtual void Disable() = 0;

    // Meshing's own: the number of the copy of the cells that the shown mesh was made from, so that a mesh of an older
    // copy that comes later is not shown over it. Main thread.
    std::uint64_t shownCopy = 0;

    Engine::Event<Vector2i> BiomeTileChanged;
    Engine::Event<Vector2i, bool> ChunkletActivated;
    Engine::Event<const std::vector<SpecialBlockData>&> SpecialBlocksAdded;
};

} // namespace Quorvale
