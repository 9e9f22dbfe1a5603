/*
 * Pooled objects are taken, returned and taken again through PoolManager, with one type for each
 * case: shared objects split by an argument, scene objects of the menu phase, and plain objects
 * borrowed by two threads. Frames are run between the steps because what happens to a returned
 * object is partly put off to the next frame. BufferPool is apart from this: its shelf is static
 * and shared by the tests, so the sizes there are chosen, or measured against a starting value,
 * with that in mind.
 */
#include "core/pools/BufferPool.h"
#include "core/pools/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <thread>

namespace Quorvale {
namespace {

struct Critter final : Engine::Tracked, IPoolable {
    static constexpr PoolPolicy Pooling{};
    // The argument of Get arrives here and also selects the pool, so kinds 1 and 2 never share
    // objects. A kind of 0 makes nothing, and Get then returns null.
    static std::shared_ptr<Critter> CreatePooled(int kind) { return kind > 0 ? std::make_shared<Critter>() : nullptr; }
};

struct Banner final : Engine::Behaviour, IPoolable {
    static constexpr PoolPolicy Pooling{.phase = PoolPhase::Menu};
    static Banner* CreatePooled() { return &Engine::Instantiate<Banner>("Banner"); }
};

struct Scratch final : IPoolable {
    // Two threads that each hold one object at a time need two at most, which is just this
    // capacity.
    static constexpr PoolPolicy Pooling{.startCapacity = 2, .maxCapacity = 2};
    static std::shared_ptr<Scratch> CreatePooled() { return std::make_shared<Scratch>(); }
    int uses = 0;
};

class Pools : public Testing::EngineTest {
protected:
    Pools()
    {
        pools.InitializeMenu();
        pools.InitializeGame();
    }

    PoolManager& pools = Engine::Instantiate<PoolManager>("Pools");
};

TEST_F(Pools, AReturnedObjectIsGoneToItsHandlesAndRestsUntilTheNextFrame)
{
    Critter* first = pools.Get<Critter>(1);
    const Engine::Handle<Critter> handle = first;
    pools.Put(*first);
    // The second return must change nothing: an object shelved twice could be handed to two users
    // at once.
    pools.Put(*first);
    EXPECT_FALSE(handle);
    EXPECT_EQ(pools.Pool<Critter>(1)->Count(), 1);
    EXPECT_NE(pools.Get<Critter>(1), first);

    RunFrames(1);
    EXPECT_NE(pools.Get<Critter>(2), first);
    EXPECT_EQ(pools.Get<Critter>(1), first);
    // The same address is in use again, yet a handle from the earlier use must not come back to
    // life with it.
    EXPECT_FALSE(handle);
    // Three are out: the second and the reused first of kind 1, and the one of kind 2.
    EXPECT_EQ(pools.UsedObjects<Critter>(), 3);
    EXPECT_EQ(pools.Get<Critter>(0), nullptr);
}

TEST_F(Pools, SceneObjectsAreParkedInTheirPhaseAndDestroyedOutsideIt)
{
    Banner* parked = pools.Get<Banner>();
    const Engine::Handle<Engine::GameObject> parkedObject = parked->GetGameObject();
    pools.Put(*parked);
    EXPECT_FALSE(parkedObject->ActiveSelf());
    // A borrowed object may be destroyed without being returned, and the clearing below must cope
    // with that.
    pools.Get<Banner>()->GetGameObject().DestroyImmediate(); // gone with its borrower's window
    RunFrames(1);

    pools.ClearMenu();
    EXPECT_FALSE(parkedObject);
    // With the menu phase over, Get still makes an object, but a returned one is not kept. It is
    // switched off at once and destroyed by the next frame, not within Put, whose caller may still
    // be using it.
    Banner* late = pools.Get<Banner>();
    const Engine::Handle<Engine::GameObject> lateObject = late->GetGameObject();
    pools.Put(*late);
    ASSERT_TRUE(lateObject) << "destroyed inside its own return";
    EXPECT_FALSE(lateObject->ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(lateObject);
}

TEST_F(Pools, BorrowedObjectsTravelBetweenThreadsAndOutliveTheirPool)
{
    const auto work = [&] {
        // The increment is not atomic, so it relies on no object being lent to both threads at the
        // same time.
        for (int i = 0; i < 2000; ++i)
            ++pools.Borrow<Scratch>()->uses;
    };
    std::thread worker(work);
    work();
    worker.join();
    EXPECT_EQ(pools.UsedObjects<Scratch>(), 0);

    const auto kept = pools.Borrow<Scratch>();
    pools.ClearGame();
    RunFrames(1);
    // The loan keeps the object alive after its pool is cleared. The loops made 4000 increments in
    // all, so no object can show more.
    EXPECT_LE(kept->uses, 4000);
}

TEST(BufferPool, HandsOutTheSmallestThatFitsCleared)
{
    for (const std::size_t size : {10, 30, 20})
        BufferPool::PutBuffer(std::vector<std::uint8_t>(size, 1));
    // Of 10, 20 and 30 the smallest that holds 15 is 20, and its ones are now zeros. The buffer
    // keeps its own length, so a caller may get more bytes than it asked for. Next comes 30, and
    // then a new buffer of exactly 15, since 10 is too short.
    EXPECT_EQ(BufferPool::GetByteBuffer(15), std::vector<std::uint8_t>(20));
    EXPECT_EQ(BufferPool::GetByteBuffer(15).size(), 30u);
    EXPECT_EQ(BufferPool::GetByteBuffer(15).size(), 15u);
}

// A save that grows a little at each write, as the map does while it is explored, keeps one buffer on the shelf, not
// one for each size that it has had; a buffer far smaller than what is asked for stays for others. Larger than any
// that the other tests leave on the shelf.
TEST(BufferPool, LetsGoOfABufferThatASaveHasOutgrown)
{
    constexpr std::size_t Size = std::size_t{4} << 20;
    const std::size_t before = BufferPool::ShelvedBytes();
    for (std::size_t size = Size; size < Size + 50; ++size)
        BufferPool::PutBuffer(BufferPool::GetByteBuffer(size));
    // Each round asks for one byte more than the shelved buffer has. That buffer is let go, and
    // the last one, of Size + 49, is what remains.
    EXPECT_EQ(BufferPool::ShelvedBytes(), before + Size + 49);

    BufferPool::PutBuffer(BufferPool::GetByteBuffer(Size * 3 / 2));
    EXPECT_EQ(BufferPool::ShelvedBytes(), before + Size * 3 / 2);
    // The shelf holds 6 MiB and 16 MiB is asked for. The smaller buffer is well under half of
    // that, so it stays, whereas 4 MiB gave way to 6 MiB above.
    BufferPool::PutBuffer(BufferPool::GetByteBuffer(Size * 4));
    EXPECT_EQ(BufferPool::ShelvedBytes(), before + Size * 3 / 2 + Size * 4);
    EXPECT_EQ(BufferPool::GetByteBuffer(Size + 1000).size(), Size * 3 / 2);
}

} // namespace
} // namespace Quorvale
