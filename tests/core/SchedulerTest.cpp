/*
 * Tasks go into the scheduler with a priority, and these tests check when they run, in what order,
 * and what happens when they fail, are stopped or are waited for. ThreadProcessor is one shared
 * instance, so a test sets the pacing and the clock before it starts the pool. The inline tests
 * use no worker threads and a clock that moves only when a task moves it, which makes the content
 * of each frame exact. The queue, ThreadPool and WorkersWait are also tested on their own, and so
 * is the frame hub with its ticks.
 */
#include "core/FrameEvents.h"
#include "core/threads/ThreadPool.h"
#include "core/threads/ThreadProcessor.h"
#include "core/threads/ThreadTaskManager.h"
#include "core/threads/WorkersWait.h"
#include "engine/base/WorldLock.h"
#include "engine/files/Files.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <atomic>
#include <future>
#include <gmock/gmock.h>
#include <thread>

namespace Quorvale {
namespace {

using Scheduler = Testing::EngineTest;
using testing::ElementsAre;

// Tasks with the same key count as equal, and the number tells which of them survived.
struct KeyedTask final : ThreadTask {
    KeyedTask(char taskKey, int taskNumber) : ThreadTask(Priority::High), key(taskKey), number(taskNumber) {}
    void Execute() override {}
    // The cast is unchecked, so the queue must hold no other type of task.
    bool Equal(const ThreadTask& other) const override { return static_cast<const KeyedTask&>(other).key == key; }

    char key;
    int number;
};

TEST(TaskQueue, KeepsTheOldestAndTheNewestOfEqualTasks)
{
    ThreadTaskManager queue;
    // The keys ABAAA get the numbers 0 to 4. Of the equal tasks 0, 2, 3 and 4 the first and the
    // last are kept, and B, number 1, stays between them.
    for (int number = 0; const char key : std::string_view("ABAAA"))
        queue.AddTask(std::make_unique<KeyedTask>(key, number++));
    std::vector<int> numbers;
    while (const auto task = queue.TakeNextTask())
        numbers.push_back(static_cast<const KeyedTask&>(*task).number);
    EXPECT_THAT(numbers, ElementsAre(0, 1, 4));
}

// Also where there are no threads, and the tasks run inside StopPool.
TEST_F(Scheduler, StoppingLetsQueuedSavesFinishEvenUnderTheWorldLock)
{
    ThreadProcessor& scheduler = ThreadProcessor::Instance();
    int saved = 0;
    const auto save = [&] {
        const Engine::WorldLock lock;
        // A plain int is enough, as each increment is made under the world lock.
        ++saved;
    };
    for (int round = 1; round <= 20; ++round) {
        // This thread holds the lock that the saves need, so StopPool can return only if they are
        // able to take it while it waits.
        const Engine::WorldLock lock;
        scheduler.AddTask(save, Priority::High); // dropped: nothing runs yet
        // Even rounds use worker threads and odd rounds run the tasks inline, so both ways of
        // stopping are covered. The pool is not running at this point.
        ThreadProcessor::SetPacing(round % 2 == 0 ? WorkerPacing::Free : WorkerPacing::Inline);
        scheduler.StarPool();
        for (int i = 0; i < 10; ++i) {
            // The follow-up is queued from the completion callback, possibly when stopping has
            // already begun, and must be run as well.
            scheduler.AddTask(save, Priority::High, [&] { scheduler.AddTask(save, Priority::High); });
            scheduler.AddTask([] { const Engine::WorldLock liquids; }, Priority::Low);
        }
        scheduler.StopPool();
        // Ten saves and their ten follow-ups make 20 a round. The save added before the start
        // would make it 21 if it were not dropped.
        EXPECT_EQ(saved, 20 * round);
    }
}

TEST_F(Scheduler, AFailingTaskEndsTheFramesPassButNotAWorker)
{
    ThreadProcessor& scheduler = ThreadProcessor::Instance();
    scheduler.StarPool();
    std::atomic<int> onMain = 0, onWorker = 0;
    Engine::Tracked owner;
    // One task fails on the main thread and one on a worker. The callback of a failed task must
    // not be called.
    for (const Priority priority : {Priority::MainThread, Priority::High})
        scheduler.AddTask([] { throw std::runtime_error("broken"); }, priority, [] { FAIL(); });
    scheduler.AddTask([&] { ++onMain; }, Priority::MainThread);
    scheduler.AddTask([&] { ++onWorker; }, Priority::High);
    scheduler.AddTask(owner, [] { FAIL() << "outlived its owner"; }, Priority::MainThread);
    // The owner's life ends before a frame has run, so its queued task has to be skipped.
    owner.EndLife();

    RunFrames(1);
    // The failure ended this frame's pass over the main-thread tasks, so the next one there waits
    // for the following frame. The worker went straight on to its next task.
    EXPECT_TRUE(onMain == 0 && onWorker == 1);
    RunFrames(1);
    EXPECT_EQ(onMain, 1);
    EXPECT_THAT(errors.Take(), ElementsAre("broken", "broken"));
}

// Without threads, on a clock that only the tasks move on.
class InlineScheduler : public Scheduler {
public:
    InlineScheduler()
    {
        // Clock and pacing are set before the pool starts, so that no task runs under the old
        // ones.
        ThreadProcessor::SetTaskClock([this] { return now; });
        ThreadProcessor::SetPacing(WorkerPacing::Inline);
        scheduler.StarPool();
    }

    // The clock function points into this fixture, while the scheduler lives on after it, so it
    // must be taken back here.
    ~InlineScheduler() override { ThreadProcessor::SetTaskClock({}); }

    // Takes the given time, and checks that it runs as a worker's task: outside the frame's world lock.
    ThreadProcessor::Action Task(std::string name, std::chrono::microseconds length)
    {
        return [this, name = std::move(name), length] {
            // The lock is tried from a second thread, because it is this thread that would be
            // holding it if the task ran inside the frame.
            const bool lockIsFree = std::async(std::launch::async, [] {
                                        const Engine::WorldLock lock;
                                    }).wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            EXPECT_TRUE(lockIsFree && !ThreadProcessor::IsMainThread()) << name;
            ran.push_back(name);
            // The clock moves at the end of the task, which is how the scheduler sees it as having
            // taken this long.
            now += length;
        };
    }

    ThreadProcessor& scheduler = ThreadProcessor::Instance();
    std::chrono::nanoseconds now{};
    std::vector<std::string> ran;
};

TEST_F(InlineScheduler, TheWorkersTakeTurnsAfterEachFrameWithinTheBudget)
{
    using std::chrono::microseconds;
    const microseconds quarter = ThreadProcessor::InlineWorkersBudget / 4;
    for (const char* name : {"H0", "H1", "H2", "H3"})
        scheduler.AddTask(Task(name, quarter), Priority::High,
                          [this, name] { ran.push_back(name + std::string("+")); });
    scheduler.AddTask(Task("L0", quarter), Priority::Low);
    scheduler.AddTask(Task("long L1", ThreadProcessor::InlineWorkersBudget * 3), Priority::Low);
    scheduler.AddTask(Task("L2", quarter), Priority::Low);
    Engine::Tracked owner;
    scheduler.AddTaskAfterHigh(owner, [this] { ran.push_back("after H3"); });
    EXPECT_TRUE(ran.empty());

    // The queues alternate, High first. H0, L0 and H1 use three quarters of the budget, and as
    // some is left the long task is still started; it can't be interrupted, so it overruns and
    // ends the turn. The second frame uses three quarters and finds nothing more to run. A
    // callback, marked with a plus, follows its task directly, while the action that waits for the
    // High tasks comes a frame later.
    const std::vector<std::vector<std::string>> frames = {
        {"H0", "H0+", "L0", "H1", "H1+", "long L1"},
        {"H2", "H2+", "L2", "H3", "H3+"},
        {"after H3"}, // in the frame's game code
    };
    for (const auto& expected : frames) {
        ran.clear();
        RunFrames(1);
        EXPECT_EQ(ran, expected);
    }
    EXPECT_EQ(scheduler.LongestInlineTask(), ThreadProcessor::InlineWorkersBudget * 3);
}

// A frame heavy on its own gives the workers nothing, so that a spike is not made worse, unless the frame before gave
// them nothing too.
TEST(InlineBudget, FollowsTheFramesOwnWork)
{
    using std::chrono::microseconds;
    using P = ThreadProcessor;
    // The work is what the frame itself took, and nothingBefore says that the previous frame left
    // the workers no time.
    struct Case {
        microseconds work;
        bool nothingBefore;
        microseconds budget;
    };
    // The budget is what the frame leaves of InlineFrameWork, held between InlineWorkersLeast and
    // InlineWorkersBudget. With half of the least left, the whole least is given. With nothing
    // left it is zero, but if the frame before gave zero too it is the least, so that heavy frames
    // in a row can't starve the workers.
    const Case cases[] = {
        {microseconds(0), false, P::InlineWorkersBudget},
        {P::InlineFrameWork - P::InlineWorkersBudget / 2, false, P::InlineWorkersBudget / 2},
        {P::InlineFrameWork - P::InlineWorkersLeast / 2, false, P::InlineWorkersLeast},
        {P::InlineFrameWork, false, microseconds(0)},
        {P::InlineFrameWork * 3, false, microseconds(0)},
        {P::InlineFrameWork, true, P::InlineWorkersLeast},
        {P::InlineFrameWork * 3, true, P::InlineWorkersLeast},
        {microseconds(0), true, P::InlineWorkersBudget},
    };
    for (const Case& each : cases)
        EXPECT_EQ(P::InlineBudgetAfter(each.work, each.nothingBefore), each.budget)
            << each.work.count() << " µs, nothing before: " << each.nothingBefore;
}

TEST_F(InlineScheduler, DrainingRunsAllThatIsQueuedAndWhatItQueues)
{
    for (int i = 0; i < 20; ++i) {
        // Each High and Low task uses up a whole budget, so frame by frame this would take many
        // turns. The drain has to go on regardless of the budget.
        scheduler.AddTask(Task("High", ThreadProcessor::InlineWorkersBudget), Priority::High,
                          [this] { scheduler.AddTask(Task("follow-up", {}), Priority::High); });
        scheduler.AddTask(Task("Low", ThreadProcessor::InlineWorkersBudget), Priority::Low);
    }
    scheduler.DrainWorkers();
    // Twenty rounds of High, its follow-up and Low make 60. The follow-ups are queued while the
    // drain is under way, so it can't settle for what was there when it began.
    EXPECT_EQ(ran.size(), 60);
    EXPECT_EQ(scheduler.GetTaskCount(Priority::High) + scheduler.GetTaskCount(Priority::Low), 0);
}

// A page stores the files of a frame right after it: the frame's turn ends with the first file put in place, and the
// rest follow in the next frames, up to the save that is waited on.
TEST_F(InlineScheduler, AFrameWritesOneSaveFileAndTheRestInTheFramesAfter)
{
    // These tasks don't move the clock, so it is the file put in place that ends the turn, not the
    // budget.
    const auto write = [this](std::string name) {
        return [this, name] {
            Engine::Files::WriteAtomically(scratch.Path() / name, Engine::AsBytes(name));
            ran.push_back(name);
        };
    };
    scheduler.AddTask(Task("encode", {}), Priority::High);
    for (const char* name : {"chunk", "world", "player"})
        scheduler.AddTask(write(name), Priority::High);
    // A save that fails puts no file in place, so it doesn't end the turn, and it must not hold up
    // what waits for the High tasks.
    scheduler.AddTask([this] { throw std::runtime_error("disk full"); }, Priority::High);
    scheduler.AddTask(write("quests"), Priority::High);
    scheduler.AddTask(Task("liquids", {}), Priority::Low);
    scheduler.AddTask(Task("more liquids", {}), Priority::Low);
    Engine::Tracked owner;
    scheduler.AddTaskAfterHigh(owner, [this] { ran.push_back("saved"); });

    // High starts each turn, so the writes of world and player end theirs before Low has a go. In
    // the fourth frame the failing task leaves no entry, Low follows it, and then quests is
    // written. That write ends the turn at once, so the waiting action needs one frame more, the
    // empty fifth, before it runs in the sixth.
    const std::vector<std::vector<std::string>> frames = {{"encode", "liquids", "chunk"}, {"world"}, {"player"},
                                                          {"more liquids", "quests"},     {},        {"saved"}};
    for (const auto& expected : frames) {
        ran.clear();
        RunFrames(1);
        EXPECT_EQ(ran, expected);
    }
    for (const char* name : {"chunk", "world", "player", "quests"})
        EXPECT_EQ(Engine::Files::ReadText(scratch.Path() / name), name);
    EXPECT_THAT(errors.Take(), ElementsAre("disk full"));
}

// Each step of these reports itself and takes a whole budget.
Steps Failing(std::function<void(std::string)> step)
{
    step("inner");
    co_yield Pause{};
    // The exception is thrown in a later step than the one that began this coroutine, and must
    // still reach the caller that awaits it.
    throw std::runtime_error("disk full");
}

// The function is taken by value because a coroutine copies its parameters into its own state. A
// reference could dangle after the first pause.
Steps Saving(std::function<void(std::string)> step)
{
    step("encode");
    co_yield Pause{};
    try {
        co_await Failing(step);
    } catch (const std::runtime_error& error) {
        step(error.what());
    }
    // The pause stands after the try block, since a coroutine can't be suspended inside a catch
    // handler.
    co_yield Pause{};
    step("write");
}

TEST_F(InlineScheduler, WorkInStepsTakesOneAFrameAndHoldsItsQueueUntilTheLast)
{
    const auto step = [this](std::string name) {
        ran.push_back(std::move(name));
        now += ThreadProcessor::InlineWorkersBudget;
    };
    scheduler.AddSteps([step] { return Saving(step); }, Priority::High);
    scheduler.AddTask(Task("next", {}), Priority::High);
    // Work in steps counts as one task, however many steps it has.
    EXPECT_EQ(scheduler.GetTaskCount(Priority::High), 2);

    // Each step uses a whole budget, so a frame gets one. A pause inside the awaited coroutine
    // ends the turn just like one in the outer, and the third frame resumes the inner one, which
    // throws, so the handler reports within that same step. The task queued second waits for the
    // last step, although there were four pauses at which it could have slipped in.
    const std::vector<std::vector<std::string>> frames = {{"encode"}, {"inner"}, {"disk full"}, {"write"}, {"next"}};
    for (const auto& expected : frames) {
        ran.clear();
        RunFrames(1);
        EXPECT_EQ(ran, expected);
    }
    EXPECT_EQ(scheduler.GetTaskCount(Priority::High), 0);
    // The steps are timed singly: one budget, not the four that the work took in all.
    EXPECT_EQ(scheduler.LongestInlineTask(), ThreadProcessor::InlineWorkersBudget);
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
    // A frame of 0.3 s spans six ticks' worth of time but makes one tick. The other five are
    // dropped.
    EXPECT_EQ(ticksDuring([&] { application->Step(0.3); }), 1);
    hub.Pause();
    EXPECT_EQ(ticksDuring([&] { RunSeconds(60); }), 0);
    // Ten seconds had passed before the pause, so the minute was completed during it: pausing
    // stops the ticks but not this event.
    EXPECT_EQ(minutes, 1);
    hub.Unpause();
    // The first tick after the pause comes within two frames, and the 1200 ticks of the paused
    // minute are not made up.
    EXPECT_EQ(ticksDuring([&] { RunFrames(2); }), 1);
}

// A step of a worker's task that takes `length`, or, without one, that waits until `released`.
struct SlowSteps final : ThreadTask {
    SlowSteps(int stepCount, std::chrono::milliseconds stepLength, std::shared_future<void> release = {})
        : ThreadTask(Priority::High), left(stepCount), length(stepLength), released(std::move(release))
    {
    }
    // One call is one step. The task is run again until Finished says that none are left.
    void Execute() override
    {
        if (released.valid())
            released.wait();
        else
            std::this_thread::sleep_for(length);
        --left;
    }
    bool Finished() const override { return left == 0; }

    // Atomic because the test reads it while the worker may be counting down.
    std::atomic<int> left;
    std::chrono::milliseconds length;
    std::shared_future<void> released;
};

// A hidden page's frame waits for the worker's save as long as the worker goes on, however slowly, and no longer once
// it has stopped: a browser may hold it for good.
TEST(Draining, WaitsWhileTheWorkerMovesAndNotOnceItStops)
{
    using namespace std::chrono;
    ThreadPool worker("High");
    worker.Start(false);

    // Longer in all than the wait without a step, but with a step in every part of it.
    worker.AddTask(std::make_unique<SlowSteps>(8, milliseconds(400)));
    const auto began = steady_clock::now();
    // Eight steps of 0.4 s take 3.2 s, more than the limit of 2 s, but the limit starts anew with
    // each step. The time checked next shows that the drain really waited for the work.
    EXPECT_TRUE(worker.DrainWhileItMoves(seconds(2)));
    EXPECT_GT(steady_clock::now() - began, seconds(2));
    EXPECT_EQ(worker.TaskCount(), 0);

    std::promise<void> release;
    auto held = std::make_unique<SlowSteps>(1, milliseconds(0), release.get_future().share());
    // The pool owns the task once it is added. This reference is good only while the task is held
    // back; after the release it may be finished and destroyed.
    const SlowSteps& stuck = *held;
    worker.AddTask(std::move(held));
    EXPECT_FALSE(worker.DrainWhileItMoves(milliseconds(100)));
    EXPECT_EQ(stuck.left, 1);
    // Let go, it may have finished before the drain begins, which then finds nothing to wait for.
    release.set_value();
    worker.Drain();
    EXPECT_EQ(worker.TaskCount(), 0);
    worker.Stop();
}

// Leaving a world waits across frames while the workers take steps, however slowly, and gives up only after a whole
// limit without one.
TEST(WorkersWait, GoesOnWhileTheWorkersMoveAndGivesUpOnceTheyHaveNot)
{
    using Outcome = WorkersWait::Outcome;
    using std::chrono::seconds;
    struct Frame {
        seconds at;
        WorkersWait::Workers workers;
        Outcome outcome;
    };
    // The first value of the workers says whether they are done, the second counts their steps.
    // The limit of 10 s runs from the last check that saw the count change: a step seen at 4 s
    // still allows waiting at 13 s and gives up at 14 s, exactly at the limit. If there was never
    // a step, it runs from the first check, so starting at 100 s is no reason to give up at once.
    const std::vector<std::pair<std::string, std::vector<Frame>>> cases = {
        {"finished at once", {{seconds(0), {true, 0}, Outcome::Finished}}},
        {"a step every 9 s, past the limit",
         {{seconds(0), {false, 5}, Outcome::Waiting},
          {seconds(9), {false, 6}, Outcome::Waiting},
          {seconds(18), {false, 7}, Outcome::Waiting},
          {seconds(27), {false, 7}, Outcome::Waiting},
          {seconds(28), {true, 8}, Outcome::Finished}}},
        {"no step for the limit",
         {{seconds(0), {false, 5}, Outcome::Waiting},
          {seconds(4), {false, 6}, Outcome::Waiting},
          {seconds(13), {false, 6}, Outcome::Waiting},
          {seconds(14), {false, 6}, Outcome::GivenUp}}},
        {"nothing done from the start",
         {{seconds(100), {false, 0}, Outcome::Waiting}, {seconds(110), {false, 0}, Outcome::GivenUp}}},
    };
    for (const auto& [name, frames] : cases) {
        WorkersWait::Workers now;
        // The wait reads the workers through this reference at each check, so they have to be set
        // before Check is called.
        WorkersWait wait([&now] { return now; }, seconds(10));
        for (const Frame& frame : frames) {
            now = frame.workers;
            EXPECT_EQ(wait.Check(frame.at), frame.outcome) << name << " at " << frame.at.count() << " s";
        }
    }
}

} // namespace
} // namespace Quorvale
