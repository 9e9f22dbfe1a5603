#pragma once

#include "core/threads/ThreadTask.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>

namespace Quorvale {

// How the workers keep step with the frames.
enum class WorkerPacing {
    Free,     // as in play
    Drained,  // they run beside the frame, which then waits for them: for a virtual clock under a race detector
    Lockstep, // they run after the frame, one at a time: a run is repeatable
};

#ifdef __SANITIZE_THREAD__
inline constexpr WorkerPacing VirtualClockPacing = WorkerPacing::Drained;
#else
inline constexpr WorkerPacing VirtualClockPacing = WorkerPacing::Lockstep;
#endif

// The scheduler: a queue for the main thread, emptied within a time budget each frame, and the workers Low and High.
// A worker's task starts without the world lock. What a task throws is logged.
class ThreadProcessor final : public Engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr int MainThreadTasksTimeout = 15; // ms

    ThreadProcessor();
    ~ThreadProcessor() override;

    // Made on first use, which is on the main thread; it survives scene loads.
    static ThreadProcessor& Instance();
    static bool IsMainThread();
    // Holds from the next start of the workers.
    static void SetPacing(WorkerPacing pacing);

    bool IsRunning() const;
    void StarPool();
    // Drops what Low has queued, lets High finish its queue (saves are among it), and joins both.
    void StopPool();
    // Waits until both workers are idle. Main thread.
    void DrainWorkers();

    // Any thread. While the scheduler is stopped, tasks are dropped.
    void AddTask(std::unique_ptr<ThreadTask> task);
    void AddTask(Action task, Priority priority, Action onComplete = {});
    // Left out if the owner's current life ends first. On a worker that may still happen while the task runs.
    void AddTask(const Engine::Tracked& owner, Action task, Priority priority, Action onComplete = {});
    // A main-thread task that waits until High has done all that it has queued now.
    void AddTaskAfterHigh(const Engine::Tracked& owner, Action task);

    int GetTaskCount(Priority priority) const;

private:
    struct Queues;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<Queues> _queues;
};

} // namespace Quorvale
