#include "core/threads/ThreadProcessor.h"
#include "engine/scene/Scenes.h"
#include "support/GameTest.h"
#include "ui/ILoadingScreen.h"
#include "ui/SaveNotice.h"
#include "ui/localization/LocalizationController.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace Quorvale {
namespace {

using namespace std::chrono_literals;

// Leaving a world with the workers paced as given, on a task clock that only the test moves on. What leaving queues
// is joined by `onEject`'s work for the workers, which is the save that the wait must see through.
class Leaving : public Testing::MenuTest {
protected:
    explicit Leaving(WorkerPacing pacing)
    {
        EnterWorld();
        ThreadProcessor::SetTaskClock([this] { return now.load(); });
        ThreadProcessor& threads = ThreadProcessor::Instance();
        threads.StopPool();
        ThreadProcessor::SetPacing(pacing);
        threads.StarPool();
    }

    ~Leaving() override
    {
        release.set_value();
        ThreadProcessor::Instance().StopPool();
        ThreadProcessor::SetTaskClock({});
    }

    // Leaves as the pause menu does, and runs frames until the menu is up, `step` of the task clock apart once `moving`
    // holds. Gives the frames that the game scene showed after the world was ejected, each with how many of
    // `onEject`'s steps were left.
    std::vector<int> LeaveAndCount(
        std::function<void()> onEject, std::chrono::nanoseconds step,
        const std::function<bool()>& moving = [] { return true; })
    {
        std::vector<int> frames;
        bool ejected = false;
        const auto watch = GetMain().GameEjected.Subscribe([&] {
            ejected = true;
            onEject();
        });
        GetMain().GetLoadingScreen().Show(1, LoadingScreenType::Blocker);
        GetMain().GetLoadingScreen().Show(1, LoadingScreenType::Save);
        GetWorld().ExitWorld(&GetPlayer(), [] { GetMain().EjectGame(); });
        for (int frame = 0; frame < 100'000 && !GetMain().MenuInitialized(); ++frame) {
            if (moving())
                now = now.load() + step;
            RunFrames(1);
            if (ejected && Engine::Scenes::ActiveName() == "Game") {
                EXPECT_TRUE(GetMain().LoadingScreenShown());
                frames.push_back(left);
            }
        }
        EXPECT_TRUE(GetMain().MenuInitialized());
        return frames;
    }

    std::atomic<std::chrono::nanoseconds> now{};
    std::atomic<int> left = 0;
    std::promise<void> release;
    // What a worker's task sets, which may outlive the test's body.
    std::atomic<bool> stopped = false, ranPastTheWait = false;
    std::promise<void> finished;
};

class LeavingWithoutThreads : public Leaving {
protected:
    LeavingWithoutThreads() : Leaving(WorkerPacing::Inline) {}
};

class LeavingWithThreads : public Leaving {
protected:
    LeavingWithThreads() : Leaving(WorkerPacing::Free) {}
};

// Without threads, a save of many steps runs a slice of each frame, the leaving screen drawn over the world meanwhile,
// and the menu comes once the last step is done.
TEST_F(LeavingWithoutThreads, RunsTheSaveASliceAFrameAndThenGoesToTheMenu)
{
    constexpr int Steps = 40;
    const auto perStep = ThreadProcessor::FinishingInlineWorkersBudget / 4;
    const std::vector<int> frames = LeaveAndCount(
        [&] {
            left = Steps;
            ThreadProcessor::Instance().AddSteps(
                [&]() -> Quorvale::Steps {
                    while (left > 0) {
                        now = now.load() + perStep;
                        --left;
                        co_yield Pause{};
                    }
                },
                Priority::High);
        },
        0ns);
    ASSERT_GE(frames.size(), std::size_t{Steps / 4});
    EXPECT_EQ(frames.back(), 0);
    for (std::size_t frame = 1; frame < frames.size(); ++frame)
        EXPECT_GE(frames[frame], frames[frame - 1] - 4) << "a frame ran more of the save than its share";
    EXPECT_FALSE(SaveNotice::Instance().Last().has_value());
}

// With threads, a worker that has stopped is given up once it has taken no step for the limit: the player is told,
// and the menu comes without it. The clock moves on only once the worker has stopped, as the wait is for a step, and
// a busy machine may hold a thread for a while.
TEST_F(LeavingWithThreads, GivesUpAWorkerThatHasStoppedAndGoesOnToTheMenu)
{
    const std::shared_future<void> released = release.get_future().share();
    const std::vector<int> frames = LeaveAndCount(
        [&] {
            left = 1;
            ThreadProcessor::Instance().AddTask(
                [&, released] {
                    stopped = true;
                    released.wait();
                    left = 0;
                    ranPastTheWait = true;
                    finished.set_value();
                },
                Priority::High);
        },
        1s, [&] { return stopped.load(); });
    const auto limit = static_cast<std::size_t>(ThreadProcessor::LeavingSaveStall / 1s);
    EXPECT_GE(frames.size(), limit);
    EXPECT_FALSE(ranPastTheWait);
    EXPECT_EQ(frames.back(), 1);
    ASSERT_TRUE(RunUntil([] { return SaveNotice::Instance().Last().has_value(); }));
    EXPECT_EQ(SaveNotice::Instance().Last()->text,
              GetMain().GetLocalizationController().GetDescription(UIText::SaveStalled));

    // A worker that comes back finishes what it was given.
    release.set_value();
    release = {};
    ASSERT_EQ(finished.get_future().wait_for(60s), std::future_status::ready);
}

} // namespace
} // namespace Quorvale
