#include "engine/platform/System.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace Quorvale::Engine {
namespace {

// The checkers' builds take every block from an allocator of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool AllocatorReplaced = true;
#elif defined(__has_feature)
constexpr bool AllocatorReplaced = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool AllocatorReplaced = false;
#endif

// A large block is mapped apart the first time, and comes from the heap's arena once one of its size has gone back;
// the largest are always mapped apart. Wherever it lies, a block counts while it is held, and no longer once it has
// gone.
TEST(Heap, CountsEachBlockWhileItIsHeldWhereverTheAllocatorPutsIt)
{
    if (AllocatorReplaced)
        GTEST_SKIP() << "the checker's allocator keeps books of its own, which the C library's count never sees";
    constexpr std::size_t MiB = 1 << 20;
    for (const std::size_t size : {8 * MiB, 8 * MiB, 48 * MiB}) {
        SCOPED_TRACE(size);
        const std::size_t before = System::Heap().used;
        auto block = std::make_unique<volatile char[]>(size);
        block[size - 1] = 1;
        const System::HeapUse holding = System::Heap();
        EXPECT_GE(holding.used, before + size);
        EXPECT_GE(holding.taken, holding.used);
        block.reset();
        EXPECT_LT(System::Heap().used, before + size / 2);
    }
}

} // namespace
} // namespace Quorvale::Engine
