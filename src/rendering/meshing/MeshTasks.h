#pragma once

#include "core/Vector1i.h"
#include "core/threads/Steps.h"
#include "engine/base/Handle.h"

#include <cstdint>
#include <memory>

namespace Quorvale {

class IChunk;
class MeshData;
class PoolManager;

// A chunklet, as tasks refer to it. Its chunk may be unloaded, and even reused, before they run.
struct ChunkletRef {
    Engine::Handle<IChunk> chunk;
    Vector1i chunkPos;
    int index = 0;

    bool IsSamePlace(const ChunkletRef& other) const { return chunkPos == other.chunkPos && index == other.index; }
};

// Meshes a chunklet whole on the main thread and shows it, ahead of its tasks. Needs the world lock.
void MeshAtOnce(IChunk& chunk, int chunkletIndex);

// Meshes a chunklet on the High worker, and posts a RenderTask with the result.
class CalculateMeshTask final : public SteppedTask {
public:
    CalculateMeshTask(IChunk& chunk, int chunkletIndex);

    bool Equal(const ThreadTask& other) const override;

private:
    // A few columns a step.
    Steps Work() override;

    ChunkletRef _chunklet;
    PoolManager& _pools;
};

// Shows a finished mesh, on the main thread. The mesh data goes back to its pool with the task, run or not.
class RenderTask final : public ThreadTask {
public:
    // `copy` numbers the copy of the cells that the mesh was made from.
    RenderTask(ChunkletRef chunklet, std::shared_ptr<const MeshData> meshData, std::uint64_t copy);

    void Execute() override;
    bool Equal(const ThreadTask& other) const override;

private:
    ChunkletRef _chunklet;
    std::shared_ptr<const MeshData> _meshData;
    std::uint64_t _copy;
};

} // namespace Quorvale
