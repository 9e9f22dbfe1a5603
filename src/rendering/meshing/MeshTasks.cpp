/*
 * Turns a chunklet's cells into a mesh and gets it shown, either whole within one call or in steps
 * on a worker followed by a task on the main thread. Both ways number their copy of the cells from
 * one shared counter and end in Show, which compares that number with the one the chunklet already
 * shows. So the order in which the cells were copied, not the order in which the meshes are
 * finished, decides which mesh stays on screen.
 */
#include "rendering/meshing/MeshTasks.h"

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/WorldLock.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"

#include <optional>

namespace Quorvale {
namespace {

// Copies of chunklets' cells are taken under the world lock, each with the next number.
std::uint64_t copiesTaken = 0;

void Show(IChunklet& chunklet, const MeshData& meshData, std::uint64_t copy)
{
    // A worker's mesh can arrive after a newer one that was made at once: with copy 7 on screen,
    // copy 6 is dropped here.
    if (copy < chunklet.shownCopy)
        return;
    chunklet.shownCopy = copy;
    chunklet.RenderChunklet(meshData);
}

} // namespace

void MeshAtOnce(IChunk& chunk, int chunkletIndex)
{
    const std::shared_ptr<MeshData> meshData = Main::Instance().GetPoolManager().Borrow<MeshData>();
    const std::uint64_t copy = ++copiesTaken;
    // An empty chunklet skips the meshing but still reaches Show, so that the mesh of its former
    // cells is replaced.
    if (!chunk.GetChunklet(chunkletIndex).IsEmpty()) {
        const ChunkletSnapshot snapshot = ChunkletSnapshot::Take(chunk, chunkletIndex);
        MeshBuilder::WriteBack(snapshot, MeshBuilder::CalculateChunkMeshData(snapshot, *meshData), chunk);
    }
    Show(chunk.GetChunklet(chunkletIndex), *meshData, copy);
}

CalculateMeshTask::CalculateMeshTask(IChunk& chunk, int chunkletIndex)
    : SteppedTask(Priority::High),
      _chunklet{chunk, chunk.WorldPos(), chunkletIndex},
      _pools(Main::Instance().GetPoolManager())
{
}

Steps CalculateMeshTask::Work()
{
    std::shared_ptr<MeshData> meshData;
    std::optional<ChunkletSnapshot> snapshot;
    std::uint64_t copy = 0;
    {
        // Held only while the cells are copied and numbered, so that the numbers follow the order
        // of the world's changes. It is let go before the first pause.
        const Engine::WorldLock lock;
        if (!_chunklet.chunk)
            co_return;
        meshData = _pools.Borrow<MeshData>();
        copy = ++copiesTaken;
        if (!_chunklet.chunk->GetChunklet(_chunklet.index).IsEmpty())
            snapshot = ChunkletSnapshot::Take(*_chunklet.chunk, _chunklet.index);
    }

    if (snapshot) {
        constexpr int ColumnsAStep = 4;
        MeshBuilder::ColumnMesher mesher(*snapshot, *meshData);
        while (mesher.Add(ColumnsAStep))
            co_yield Pause{};
        // The chunk may have gone while the mesher ran without the lock, so the handle is tested
        // again before anything is written back.
        const Engine::WorldLock lock;
        if (_chunklet.chunk)
            MeshBuilder::WriteBack(*snapshot, mesher.Result(), *_chunklet.chunk);
    }
    ThreadProcessor::Instance().AddTask(std::make_unique<RenderTask>(_chunklet, std::move(meshData), copy));
}

bool CalculateMeshTask::Equal(const ThreadTask& other) const
{
    // The copy number plays no part: two tasks are equal if they mean the same place.
    const auto* task = dynamic_cast<const CalculateMeshTask*>(&other);
    return task && task->_chunklet.IsSamePlace(_chunklet);
}

RenderTask::RenderTask(ChunkletRef chunklet, std::shared_ptr<const MeshData> meshData, std::uint64_t copy)
    : ThreadTask(Priority::MainThread), _chunklet(std::move(chunklet)), _meshData(std::move(meshData)), _copy(copy)
{
}

void RenderTask::Execute()
{
    if (_chunklet.chunk)
        Show(_chunklet.chunk->GetChunklet(_chunklet.index), *_meshData, _copy);
}

bool RenderTask::Equal(const ThreadTask& other) const
{
    const auto* task = dynamic_cast<const RenderTask*>(&other);
    return task && task->_chunklet.IsSamePlace(_chunklet);
}

} // namespace Quorvale
