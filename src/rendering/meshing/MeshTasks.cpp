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
    {
        const Engine::WorldLock lock;
        if (!_chunklet.chunk)
            co_return;
        meshData = _pools.Borrow<MeshData>();
        if (!_chunklet.chunk->GetChunklet(_chunklet.index).IsEmpty())
            snapshot = ChunkletSnapshot::Take(*_chunklet.chunk, _chunklet.index);
    }

    if (snapshot) {
        constexpr int ColumnsAStep = 4;
        MeshBuilder::ColumnMesher mesher(*snapshot, *meshData);
        while (mesher.Add(ColumnsAStep))
            co_yield Pause{};
        const Engine::WorldLock lock;
        if (_chunklet.chunk)
            MeshBuilder::WriteBack(*snapshot, mesher.Result(), *_chunklet.chunk);
    }
    ThreadProcessor::Instance().AddTask(std::make_unique<RenderTask>(_chunklet, std::move(meshData)));
}

bool CalculateMeshTask::Equal(const ThreadTask& other) const
{
    const auto* task = dynamic_cast<const CalculateMeshTask*>(&other);
    return task && task->_chunklet.IsSamePlace(_chunklet);
}

RenderTask::RenderTask(ChunkletRef chunklet, std::shared_ptr<const MeshData> meshData)
    : ThreadTask(Priority::MainThread), _chunklet(std::move(chunklet)), _meshData(std::move(meshData))
{
}

void RenderTask::Execute()
{
    if (_chunklet.chunk)
        _chunklet.chunk->GetChunklet(_chunklet.index).RenderChunklet(*_meshData);
}

bool RenderTask::Equal(const ThreadTask& other) const
{
    const auto* task = dynamic_cast<const RenderTask*>(&other);
    return task && task->_chunklet.IsSamePlace(_chunklet);
}

} // namespace Quorvale
