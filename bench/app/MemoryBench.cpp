#include "Stage.h"
#include "core/Constants.h"
#include "player/Player.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

// These read the peak of the whole process, so each needs a run of its own.
namespace Quorvale::Testing {
namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

class Traveller final : public Stage<MenuTest> {
public:
    Traveller() : Stage(Headless) { worldTemplate = 1; }

    using MenuTest::EnterWorld;
    using MenuTest::LeaveWorld;

    // To both shores and back to the middle, a cell a frame.
    void Lap()
    {
        auto& player = dynamic_cast<Player&>(GetPlayer());
        player.SetImmortality(true);
        player.SetFly(true);
        player.SetIgnoreCollisions(true);
        Vector2i cell = player.CurrentPosWorld();
        for (const int goal : {Constants::SmallWorld.x - 8, 8, cell.x}) {
            while (cell.x != goal) {
                cell.x += goal > cell.x ? 1 : -1;
                player.SetTrPosition(cell.ToVector2());
                RunFrames(1);
            }
        }
    }
};

// At most 150 MB, and no more than 5 % above the first round.
template <class Round>
void MeasureGrowth(benchmark::State& state, int rounds, Round round)
{
    for (auto _ : state) {
        round();
        const double first = PeakMegabytes();
        for (int i = 1; i < rounds; ++i)
            round();
        state.counters["peak MB"] = PeakMegabytes();
        state.counters["growth %"] = 100 * (PeakMegabytes() / first - 1);
    }
}

void MemoryOverLaps(benchmark::State& state)
{
    Traveller traveller;
    traveller.EnterWorld();
    MeasureGrowth(state, 3, [&] { traveller.Lap(); });
}

void MemoryOverEntries(benchmark::State& state)
{
    Traveller traveller;
    MeasureGrowth(state, 50, [&] {
        traveller.EnterWorld();
        traveller.LeaveWorld();
    });
}

BENCHMARK(MemoryOverLaps)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(MemoryOverEntries)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Quorvale::Testing
