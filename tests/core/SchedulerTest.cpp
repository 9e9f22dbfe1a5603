#include "core/FrameEvents.h"
#include "core/threads/ThreadProcessor.h"
#include "core/threads/ThreadTaskManager.h"
#include "engine/base/WorldLock.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using Scheduler = Testing::EngineTest;
using testing::ElementsAre;

struct KeyedTask final : ThreadTask {
    KeyedTask(char taskKey, int taskNumber) : ThreadTask(Priority::High), key(taskKey), number(taskNumber) {}
    void Execute() override {}
    bool Equal(const ThreadTask& other) const override { return static_cast<const KeyedTask&>(other).key == key; }

    char key;
    int number;
};

TEST(TaskQueue, KeepsTheOldestAndTheNewestOfEqualTasks)
{
    ThreadTaskManager queue;
    for (int number = 0; const char key : std::string_view("ABAAA"))
        queue.AddTask(std::make_unique<KeyedTask>(key, number++));
    std::vector<int> numbers;
    while (const auto task = queue.TakeNextTask())
        numbers.push_back(static_cast<const KeyedTask&>(*task).number);
    EXPECT_THAT(numbers, ElementsAre(0, 1, 4));
}

TEST_F(Scheduler, StoppingLetsQueuedSavesFinishEvenUnderTheWorldLock)
{
    ThreadProcessor::SetPacing(WorkerPacing::Free);
    ThreadProcessor& scheduler = ThreadProcessor::Instance();
    int saved = 0;
    const auto save = [&] {
        const Engine::WorldLock lock;
        ++saved;
    };
    for (int round = 1; round <= 20; ++round) {
        const Engine::WorldLock lock;
        scheduler.AddTask(save, Priority::High); // dropped: nothing runs yet
        scheduler.StarPool();
        for (int i = 0; i < 10; ++i) {
            scheduler.AddTask(save, Priority::High, [&] { scheduler.AddTask(save, Priority::High); });
            scheduler.AddTask([] { const Engine::WorldLock liquids; }, Priority::Low);
        }
        scheduler.StopPool();
        EXPECT_EQ(saved, 20 * round);
    }
}

TEST_F(Scheduler, AFailingTaskEndsTheFramesPassButNotAWorker)
{
    ThreadProcessor& scheduler = ThreadProcessor::Instance();
    scheduler.StarPool();
    std::atomic<int> onMain = 0, onWorker = 0;
    Engine::Tracked owner;
    for (const Priority priority : {Priority::MainThread, Priority::High})
        scheduler.AddTask([] { throw std::runtime_error("broken"); }, priority, [] { FAIL(); });
    scheduler.AddTask([&] { ++onMain; }, Priority::MainThread);
    scheduler.AddTask([&] { ++onWorker; }, Priority::High);
    scheduler.AddTask(owner, [] { FAIL() << "outlived its owner"; }, Priority::MainThread);
    owner.EndLife();

    RunFrames(1);
    EXPECT_TRUE(onMain == 0 && onWorker == 1);
    RunFrames(1);
    EXPECT_EQ(onMain, 1);
    EXPECT_THAT(errors.Take(), ElementsAre("broken", "broken"));
}

TEST_F(Scheduler, TheHubTicksTwentyTimesASecondAndMakesUpForNothing)
{
    IFrameEvents& hub = Engine::Instantiate<FrameEvents>("Hub");
    int minutes = 0;
    const auto onMinute = hub.FrameTimeUpdated.Subscribe([&](float) { ++minutes; });
    RunFrames(1);
    const auto ticksDuring = [&](auto run) {
        const std::int64_t before = hub.Time();
        run();
        return hub.Time() - before;
    };

    EXPECT_EQ(ticksDuring([&] { RunSeconds(10); }), 200);
    EXPECT_EQ(ticksDuring([&] { application->Step(0.3); }), 1);
    hub.Pause();
    EXPECT_EQ(ticksDuring([&] { RunSeconds(60); }), 0);
    EXPECT_EQ(minutes, 1);
    hub.Unpause();
    EXPECT_EQ(ticksDuring([&] { RunFrames(2); }), 1);
}

} // namespace
} // namespace Quorvale
