#include "benchmark/benchmark.h"
#include "core/IFrameEvents.h"
#include "support/ArenaTest.h"

namespace Quorvale::Testing {

namespace {

// A night with so many walkers, hoppers, flyers and animals round the player.
class Crowd final : public ArenaTest {
public:
    explicit Crowd(int count)
    {
        constexpr EntityId Kinds[] = {EntityId::ZombieForest, EntityId::SlimeForest, EntityId::BatForest,
                                      EntityId::Pig};
        SetNight(true);
        for (int i = 0; i < count; ++i)
            Add(Kinds[i % std::size(Kinds)], {i * 37 % 61 - 30, 1});
        RunSeconds(2);
    }

    // A tick and its three frames.
    void Tick() { RunFrames(60 / IFrameEvents::TicksInSecond()); }

private:
    void TestBody() override {}
};

void CreatureTick(benchmark::State& state, int count)
{
    Crowd crowd(count);
    for (auto _ : state)
        crowd.Tick();
}

// Ten times the creatures may cost three times as much.
BENCHMARK_CAPTURE(CreatureTick, , 200)->Name("TickOf200Creatures")->Iterations(400);
BENCHMARK_CAPTURE(CreatureTick, , 20)->Name("TickOf200Creatures/baseline")->Iterations(400);

} // namespace

} // namespace Quorvale::Testing
