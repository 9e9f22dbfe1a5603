#include "core/pools/PoolManager.h"
#include "engine/base/WorldLock.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "support/GameTest.h"
#include "world/IChunk.h"

#include <cstdlib>
#include <new>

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
    // From the sky to the underworld, each in a mesh from the pool.
    static int AllocationsToMeshEveryChunklet()
    {
        int total = 0;
        for (IChunk* chunk : GetWorld().Chunks()) {
            for (int row = 0; row < IChunk::ChunkletCount; ++row) {
                const auto mesh = GetMain().GetPoolManager().Borrow<MeshData>();
                const int before = allocations;
                const ChunkletSnapshot snapshot = ChunkletSnapshot::Take(*chunk, row);
                MeshBuilder::WriteBack(snapshot, MeshBuilder::CalculateChunkMeshData(snapshot, *mesh), *chunk);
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
    AllocationsToMeshEveryChunklet();
    EXPECT_EQ(AllocationsToMeshEveryChunklet(), 0);
}

} // namespace
} // namespace Quorvale::Testing
