/*
 * Measures how long the worker spends on a sky light pass by queueing one task before it and one
 * after. A routine begun in Start repeats this each second for each player's chunk and hands the
 * results to LightPerfReporter.
 */
#include "scenarios/developer/LightPassTimer.h"

#include "core/Main.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Time.h"
#include "player/IPlayer.h"
#include "scenarios/developer/LightPerfReporter.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <chrono>
#include <memory>

namespace Quorvale {
namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, Engine::Time::TicksPerSecond>>;

// The worker takes its tasks in order, so these two enclose the pass.
void TimeLightPass(IChunk& chunk)
{
    // Shared by both tasks, which run after this function has returned.
    const auto start = std::make_shared<Clock::time_point>();
    ThreadProcessor& threads = ThreadProcessor::Instance();
    threads.AddTask([start] { *start = Clock::now(); }, Priority::High);
    chunk.CalculateSkyLight();
    threads.AddTask(
        [start] {
            // Runs on the worker, which is why AddResult has to take a lock. Work done between the
            // two tasks counts towards the time.
            LightPerfReporter::AddResult("Light pass over the player's chunk",
                                         std::chrono::duration_cast<Ticks>(Clock::now() - *start).count());
        },
        Priority::High);
}

Engine::Routine TimeEverySecond()
{
    while (true) {
        // Waiting comes first, so the continue below still lets a second pass instead of spinning
        // while no game is ready.
        co_await Engine::Seconds{1};
        if (!Main::HasInstance() || !Main::Instance().GameInitialized())
            continue;
        for (const IPlayer* player : Main::Instance().GetWorld().Players()) {
            if (IChunk* chunk = player->OccupiedChunk())
                TimeLightPass(*chunk);
        }
    }
}

} // namespace

void LightPassTimer::Start()
{
    StartRoutine(TimeEverySecond());
}

} // namespace Quorvale
