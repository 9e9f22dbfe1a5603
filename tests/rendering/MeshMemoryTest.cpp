#include "core/pools/PoolManager.h"
#include "engine/base/WorldLock.h"
#include "engine/platform/System.h"
#include "rendering/ChunkletGO.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "support/GameTest.h"
#include "world/IChunk.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace {

thread_local int allocations = 0;

} // namespace

// These stand in for the standard ones in this whole test program.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace Quorvale::Testing {
namespace {

class Meshing : public MenuTest {
protected:
    // From the sky to the underworld, each in the same mesh from the pool, as a pooled mesh meshes one chunklet after
    // another: its lists keep the room they took for the largest.
    static int AllocationsToMeshEveryChunklet(MeshData& mesh)
    {
        int total = 0;
        for (IChunk* chunk : GetWorld().Chunks()) {
            for (int row = 0; row < IChunk::ChunkletCount; ++row) {
                mesh.Dispose();
                const int before = allocations;
                const ChunkletSnapshot snapshot = ChunkletSnapshot::Take(*chunk, row);
                MeshBuilder::WriteBack(snapshot, MeshBuilder::CalculateChunkMeshData(snapshot, mesh), *chunk);
                total += allocations - before;
            }
        }
        return total;
    }
};

TEST_F(Meshing, AllocatesNothingOnceThePoolIsWarm)
{
    worldTemplate = 1;
    EnterWorld();
    ASSERT_GT(allocations, 0) << "nothing is being counted";

    const Engine::WorldLock lock;
    const auto mesh = GetMain().GetPoolManager().Borrow<MeshData>();
    AllocationsToMeshEveryChunklet(*mesh);
    EXPECT_EQ(AllocationsToMeshEveryChunklet(*mesh), 0);
}

// A chunklet's object comes back from the pool to show another chunklet, which may need far less than the last.
TEST_F(Meshing, AChunkletsObjectBackInThePoolKeepsNoMesh)
{
    worldTemplate = 1;
    EnterWorld();
    const Engine::WorldLock lock;
    IChunk& chunk = *GetWorld().Chunks().front();
    const auto mesh = GetMain().GetPoolManager().Borrow<MeshData>();
    const ChunkletSnapshot snapshot = ChunkletSnapshot::Take(chunk, IChunk::ChunkletCount / 2);
    MeshBuilder::CalculateChunkMeshData(snapshot, *mesh);
    ASSERT_GT(mesh->Vertices(MeshData::GetMeshId(MeshData::ForegroundIds.front())).size(), 1000u);

    constexpr int Shown = 10;
    const auto showAndPutBack = [&](bool isEmpty) {
        std::vector<ChunkletGO*> shown;
        for (int i = 0; i < Shown; ++i) {
            shown.push_back(GetMain().GetPoolManager().Get<ChunkletGO>());
            shown.back()->Init({0, 0}, isEmpty);
            shown.back()->RenderMesh(*mesh, isEmpty);
        }
        for (ChunkletGO* each : shown)
            each->Dispose();
        RunFrames(1);
    };
    showAndPutBack(true); // the pool has made enough objects
    const std::size_t before = Engine::System::Heap().used;
    showAndPutBack(false);
    EXPECT_LT(Engine::System::Heap().used, before + 64 * 1024);
}

} // namespace
} // namespace Quorvale::Testing
