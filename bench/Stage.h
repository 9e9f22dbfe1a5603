#pragma once

#include "core/threads/ThreadProcessor.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "support/GameTest.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Quorvale::Testing {

inline const Engine::ApplicationOptions Headless{.headless = true};
inline const Engine::ApplicationOptions Drawn{.width = 1280, .height = 720, .offscreen = true};

using Stopwatch = std::chrono::steady_clock;

inline double SecondsSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// The calling thread's own processor time, which other programs on the machine do not inflate.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A browser keeps no such clock.
inline bool HasThreadClock()
{
    timespec now{};
    return clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0;
}

// A test fixture, put to work outside a test.
template <class Fixture>
class Stage : public Fixture {
public:
    explicit Stage(const Engine::ApplicationOptions& options) : Fixture(options) {}

    // From now on the workers run as they do in play: beside the frames, or Inline where there are no threads.
    static void FreeTheWorkers(WorkerPacing pacing = WorkerPacing::Free)
    {
        ThreadProcessor::Instance().StopPool();
        ThreadProcessor::SetPacing(pacing);
        ThreadProcessor::Instance().StarPool();
    }

    // Runs a frame until it is on the screen, and answers the seconds that took.
    double TimeFrame()
    {
        const auto start = Stopwatch::now();
        Fixture::RunFrames(1);
        Engine::Graphics::Device().Finish();
        return SecondsSince(start);
    }

    // The same, and then waits out the rest of a sixtieth of a second.
    double PlayFrame()
    {
        const double seconds = TimeFrame();
        std::this_thread::sleep_for(std::chrono::duration<double>(Engine::Application::FixedFrame - seconds));
        return seconds;
    }

private:
    void TestBody() override {}
};

} // namespace Quorvale::Testing
