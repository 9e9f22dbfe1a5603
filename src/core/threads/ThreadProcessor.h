#pragma once

#include "core/threads/Steps.h"
#include "core/threads/ThreadTask.h"
#include "core/threads/WorkersWait.h"
#include "engine/scene/Behaviour.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Quorvale {

// How the workers keep step with the frames.
enum class WorkerPacing {
    Free,     // as in play
    Drained,  // they run beside the frame, which then waits for them: for a virtual clock under a race detector
    Lockstep, // they run after the frame, one at a time: a run is repeatable
    Inline,   // no threads: once each frame is drawn, the main thread runs their tasks within a budget
};

#ifdef __SANITIZE_THREAD__
inline constexpr WorkerPacing VirtualClockPacing = WorkerPacing::Drained;
#else
inline constexpr WorkerPacing VirtualClockPacing = WorkerPacing::Lockstep;
#endif

// The scheduler: a queue for the main thread, emptied within a time budget each frame, and the workers Low and High.
// A worker's task starts without the world lock. What a task throws is logged. Where no thread can run beside the main
// one, the workers are paced Inline whatever was asked.
class ThreadProcessor final : public Engine::Behaviour {
public:
    using Action = std::function<void()>;
    // Time since any fixed point.
    using TaskClock = std::function<std::chrono::nanoseconds()>;

    static constexpr std::chrono::milliseconds MainThreadTasksTimeout{15};
    // For the workers' tasks of a frame when they are paced Inline: they take turns until the frame's work, drawing
    // included, comes to InlineFrameWork, and for at most InlineWorkersBudget. A frame heavier than that on its own
    // gives them nothing, unless the frame before gave them nothing too: then InlineWorkersLeast, so that they keep
    // up. A step that starts within that runs to its end, so the frame's worst is that plus the longest step. A step
    // that puts a save file in place ends the turn: a page writes the files of a frame to its storage right after the
    // frame, so that a frame pays for one file's write at most. With a task clock set, the frame's work is not
    // measured, and they take the whole budget.
    static constexpr std::chrono::microseconds InlineFrameWork{3000};
    static constexpr std::chrono::microseconds InlineWorkersLeast{250};
    static constexpr std::chrono::microseconds InlineWorkersBudget{1000};
    // The same while the game cannot be seen, with any number of files: the save of hiding goes out whole.
    static constexpr std::chrono::milliseconds HiddenInlineWorkersBudget{250};
    // With threads, a hidden page's frame waits for the save of hiding while the worker takes a step at least this
    // often.
    static constexpr std::chrono::seconds HiddenSaveStall{10};
    // Leaving a world waits across frames for its save while the workers take a step at least this often, and where
    // there are no threads gives them this much of each frame, as the loading screen alone is drawn meanwhile.
    static constexpr std::chrono::seconds LeavingSaveStall{10};
    static constexpr std::chrono::milliseconds FinishingInlineWorkersBudget{8};

    ThreadProcessor();
    ~ThreadProcessor() override;

    // Made on first use, which is on the main thread; it survives scene loads.
    static ThreadProcessor& Instance();
    // False in a worker's task, also where it runs on the main thread for want of threads.
    static bool IsMainThread();
    // Holds from the next start of the workers.
    static void SetPacing(WorkerPacing pacing);
    // Measures the tasks of a frame against their budgets; it must not go back. Without one, Free and Inline read the
    // steady clock, and Drained and Lockstep, which run on a virtual clock, count each task as 10 µs.
    static void SetTaskClock(TaskClock clock);
    // For a virtual clock, on which real time must decide nothing: it moves on by the given time at each reading, which
    // is once before each task.
    static TaskClock CountingClock(std::chrono::nanoseconds perTask);

    bool IsRunning() const;
    void StarPool();
    // Drops what Low has queued, lets High finish its queue (saves are among it), and joins both.
    void StopPool();
    // Waits until both workers are idle. Main thread.
    void DrainWorkers();
    // Drops what Low has queued, and gives a wait, to be checked once a frame by the task clock (Now), that finishes
    // once High has done all that it has queued now and both workers are idle; StopPool then waits for nothing. Main
    // thread.
    WorkersWait FinishQueuedWork(std::chrono::nanoseconds stillFor = LeavingSaveStall);
    // By the task clock, as the workers' budgets are measured.
    std::chrono::nanoseconds Now() const;

    // Any thread. While the scheduler is stopped, tasks are dropped.
    void AddTask(std::unique_ptr<ThreadTask> task);
    void AddTask(Action task, Priority priority, Action onComplete = {});
    // Left out if the owner's current life ends first. On a worker that may still happen while the task runs.
    void AddTask(const Engine::Tracked& owner, Action task, Priority priority, Action onComplete = {});
    // Work in steps for a worker. The task keeps `work` until the last step, and so what it holds.
    void AddSteps(std::function<Steps()> work, Priority priority);
    // Left out, or cut short between two steps, once the owner's current life ends.
    void AddSteps(const Engine::Tracked& owner, std::function<Steps()> work, Priority priority);
    // A main-thread task that waits until High has done all that it has queued now.
    void AddTaskAfterHigh(const Engine::Tracked& owner, Action task);

    int GetTaskCount(Priority priority) const;
    WorkerPacing Pacing() const;
    // Paced Inline: the longest that a step of the workers' tasks took so far, by the task clock; or since the last
    // take.
    std::chrono::nanoseconds LongestInlineTask() const;
    std::chrono::nanoseconds TakeLongestInlineTask();
    // Paced Inline, by the steady clock: the workers' budget in a frame whose own work came to `work`, after one
    // that gave them nothing or not.
    static std::chrono::nanoseconds InlineBudgetAfter(std::chrono::nanoseconds work, bool nothingBefore);

private:
    struct Queues;

    void RunWorkersInline();
    // Waits until High is idle, on a hidden page. Main thread.
    void FinishHighTasks();
    void FinishHighTasksInline();
    std::chrono::nanoseconds InlineBudget();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<Queues> _queues;
};

} // namespace Quorvale
