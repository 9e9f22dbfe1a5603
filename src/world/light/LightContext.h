#pragma once

#include "engine/base/Handle.h"
#include "world/IChunk.h"

#include <bitset>
#include <optional>
#include <vector>

namespace Quorvale {

// Gathers the light passes that one batch of changes starts in several chunks, so that their chunklets are meshed
// again together. Guarded by the world lock.
class LightContext final {
public:
    using ChunkletFlags = std::bitset<IChunk::ChunkletCount>;

    struct MeshUpdate {
        Engine::Handle<IChunk> chunk;
        ChunkletFlags chunklets; // those whose light changed
    };

    void AddChunk(Vector1i chunkPos) { _chunks.push_back(chunkPos); }

    // Does nothing for a chunk that is not being waited for.
    void ResolveChunk(Vector1i chunkPos, MeshUpdate update = {});

    // Once no chunk is waited for, hands out the updates; only the first such call gets any.
    std::optional<std::vector<MeshUpdate>> TakeIfResolved();

private:
    std::vector<Vector1i> _chunks;
    std::vector<MeshUpdate> _meshUpdates;
};

} // namespace Quorvale
