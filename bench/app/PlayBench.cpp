#include "Stage.h"
#include "core/IFrameEvents.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/base/Time.h"
#include "engine/base/WorldLock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "ui/ILoadingScreen.h"
#include "world/IBuildManager.h"
#include "world/light/DayNightTimeManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>

namespace Quorvale::Testing {
namespace {

constexpr double SixtiethOfASecond = Engine::Application::FixedFrame;

// Half a minute's run through an ordinary world at night, among creatures and falling water.
class NightRun final : public Stage<MenuTest> {
public:
    NightRun(const Engine::ApplicationOptions& options, WorkerPacing pacing) : Stage(options)
    {
        constexpr int AutosaveTicks = 200;
        worldTemplate = 1;
        EnterWorld();
        dynamic_cast<Player&>(GetPlayer()).SetImmortality(true);
        GetMain().GetSpawnManager().SetDisableTickSpawn(false);
        GetMain().GetFrameEvents().SetTime(DayNightTimeManager::DuskEnd);
        RunSeconds(1);
        FreeTheWorkers(pacing);

        Engine::Tracked run;
        bool busy = false;
        GetWorld().ChunkCreated.Subscribe(run, [&](IChunk&) { busy = true; });
        GetWorld().ChunkDisposed.Subscribe(run, [&](Vector1i) { busy = true; });
        GetMain().GetFrameEvents().OnTick.Subscribe(run, [&](std::int64_t tick) { busy |= tick % AutosaveTicks == 0; });
        Engine::Input::Feed::KeyDown(Engine::Key::D);
        for (int frame = 0; frame < 30 * 60; ++frame) {
            if (frame % 90 == 0)
                StirThingsUp();
            const double cpuStart = ThreadSeconds();
            frames.push_back(PlayFrame());
            cpuFrames.push_back(ThreadSeconds() - cpuStart);
            if (busy) {
                busyFrames.push_back(frames.back());
                busyCpuFrames.push_back(cpuFrames.back());
                busy = ThreadProcessor::Instance().GetTaskCount(Priority::High) > 0;
            }
        }
        std::ranges::sort(frames);
        std::ranges::sort(cpuFrames);
        longestInlineTask = std::chrono::duration<double>(ThreadProcessor::Instance().LongestInlineTask()).count();
    }

    double Percentile(int percent) const { return frames[frames.size() * percent / 100]; }
    double CpuPercentile(int percent) const { return cpuFrames[cpuFrames.size() * percent / 100]; }

    std::vector<double> frames;        // seconds
    std::vector<double> busyFrames;    // from an autosave, or a chunk coming or going, until the High worker is idle
    std::vector<double> cpuFrames;     // the main thread's processor seconds in each frame
    std::vector<double> busyCpuFrames; // the same for the busy frames
    double longestInlineTask = 0;      // seconds, of a step of a worker's task on the main thread

private:
    static void StirThingsUp()
    {
        const Engine::WorldLock lock;
        const Vector2i ahead = GetPlayer().CurrentPosWorld() + Vector2i(14, 12);
        if (!GetWorld().CanFit(ahead, {3, 3}))
            return;
        Fill(ahead, ahead + Vector2i(2, 2), ItemId::Water);
        for (const EntityId kind : {EntityId::ZombieForest, EntityId::BatForest})
            GetMain().GetSpawnManager().SpawnEntity(kind, ahead, false);
    }
};

// The 99th percentile may be an eighth of a frame, the worst busy frame a third; without threads, where the main thread
// also runs the workers' tasks, the worst busy frame a sixth, since a browser is slower.
void MainThreadWork(benchmark::State& state, WorkerPacing pacing)
{
    for (auto _ : state) {
        const NightRun run(Headless, pacing);
        state.SetIterationTime(run.Percentile(99));
        state.counters["p99/frame"] = run.Percentile(99) / SixtiethOfASecond;
        state.counters["worstBusy/frame"] = std::ranges::max(run.busyFrames) / SixtiethOfASecond;
        // Beside the worst, which one hitch of a busy machine decides.
        std::vector<double> busy = run.busyFrames;
        std::ranges::sort(busy);
        state.counters["busy p95/frame"] = busy[busy.size() * 95 / 100] / SixtiethOfASecond;
        state.counters["busyFrames"] = static_cast<double>(run.busyFrames.size());
        // The same on the main thread's processor time, for a machine that is not quiet.
        if (HasThreadClock()) {
            state.counters["cpu p99/frame"] = run.CpuPercentile(99) / SixtiethOfASecond;
            state.counters["cpu worstBusy/frame"] = std::ranges::max(run.busyCpuFrames) / SixtiethOfASecond;
        }
        if (pacing == WorkerPacing::Inline)
            state.counters["longestTask/frame"] = run.longestInlineTask / SixtiethOfASecond;
    }
}

void DrawnPlay(benchmark::State& state, WorkerPacing pacing)
{
    for (auto _ : state) {
        const NightRun run(Drawn, pacing);
        state.SetIterationTime(std::reduce(run.frames.begin(), run.frames.end()) /
                               static_cast<double>(run.frames.size()));
        state.counters["p99 ms"] = run.Percentile(99) * 1000;
    }
}

class Dig final : public Stage<GameTest> {
public:
    Dig() : Stage(Drawn) { FreeTheWorkers(); }

    // Until the last change that the dig makes to any mesh or its light.
    int FramesToShow(int column)
    {
        std::size_t shown = MeshChecksum();
        {
            const Engine::WorldLock lock;
            GetMain().GetBuildManager().Destroy(&GetPlayer(), false, Spawn + Vector2i(column, -1), true, true,
                                                ChunkletLayer::Main);
        }
        int lastChange = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            PlayFrame();
            if (const std::size_t now = MeshChecksum(); std::exchange(shown, now) != now)
                lastChange = frame;
        }
        return lastChange;
    }

private:
    static std::size_t MeshChecksum()
    {
        std::size_t sum = 0;
        for (const Engine::MeshRenderer* mesh : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
            const auto bytes = std::as_bytes(mesh->Vertices());
            sum += std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        }
        return sum;
    }
};

// Three frames at the most.
void DigToScreen(benchmark::State& state)
{
    for (auto _ : state) {
        Dig dig;
        int worst = 0;
        for (int column = -8; column < -1; ++column)
            worst = std::max(worst, dig.FramesToShow(column));
        state.SetIterationTime(worst * SixtiethOfASecond);
        state.counters["frames"] = worst;
    }
}

// Times what the player waits for, with every frame held to at least a sixtieth of a second.
class Arrival final : public Stage<MenuTest> {
public:
    Arrival() : Stage(Drawn) {}

    double SecondsIntoNewWorld()
    {
        worldTemplate = 1;
        Engine::Tracked watch;
        double waited = 0;
        auto frameStart = Stopwatch::now();
        application->FrameSimulated.Subscribe(watch, [&] {
            waited += std::max(SecondsSince(std::exchange(frameStart, Stopwatch::now())), SixtiethOfASecond);
            if (!GetWorld().Players().empty() && !GetMain().GetLoadingScreen().IsShown())
                watch.EndLife();
        });
        EnterWorld();
        return waited;
    }
};

// At most: the frames' own time is counted on top of their sixtieths of a second.
void LaunchToMenu(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        const Arrival game;
        state.SetIterationTime(SecondsSince(start) + Engine::Time::PreciseNow());
    }
}

void EnterNewWorld(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(Arrival().SecondsIntoNewWorld());
}

void Once(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(MainThreadWork, , WorkerPacing::Free)->Name("MainThreadP99")->Apply(Once);
BENCHMARK_CAPTURE(MainThreadWork, , WorkerPacing::Inline)->Name("MainThreadP99/noThreads")->Apply(Once);
BENCHMARK_CAPTURE(DrawnPlay, , WorkerPacing::Free)->Name("Frame/nightRun")->Apply(Once);
BENCHMARK_CAPTURE(DrawnPlay, , WorkerPacing::Inline)->Name("Frame/nightRunNoThreads")->Apply(Once);
BENCHMARK(DigToScreen)->Apply(Once);
BENCHMARK(LaunchToMenu)->Apply(Once);
BENCHMARK(EnterNewWorld)->Apply(Once);

} // namespace
} // namespace Quorvale::Testing
