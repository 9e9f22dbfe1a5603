#include "core/threads/ThreadProcessor.h"

#include "core/Constants.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/threads/ThreadPool.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/base/WorldLock.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <utility>

namespace Quorvale {
namespace {

std::atomic<ThreadProcessor*> instance = nullptr;
WorkerPacing nextPacing = WorkerPacing::Free;
ThreadProcessor::TaskClock taskClock;
const std::thread::id MainThread = std::this_thread::get_id();

ThreadProcessor::TaskClock ClockFor(WorkerPacing pacing)
{
    using namespace std::chrono;
    if (taskClock)
        return taskClock;
    if (pacing == WorkerPacing::Free || pacing == WorkerPacing::Inline)
        return [] { return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()); };
    return ThreadProcessor::CountingClock(microseconds(10));
}

class UniversalThreadTask final : public ThreadTask {
public:
    using Action = ThreadProcessor::Action;

    UniversalThreadTask(std::optional<Engine::Life> owner, Action action, Priority priority, Action onComplete)
        : ThreadTask(priority), _owner(std::move(owner)), _action(std::move(action)), _onComplete(std::move(onComplete))
    {
    }

    void Execute() override { Run(_action); }
    void Complete() override { Run(_onComplete); }

private:
    void Run(const Action& action) const
    {
        if (action && (!_owner || _owner->IsAlive()))
            action();
    }

    std::optional<Engine::Life> _owner;
    Action _action;
    Action _onComplete;
};

Steps WhileAlive(Engine::Life life, Steps work)
{
    while (life.IsAlive() && work.Next())
        co_yield Pause{};
}

class StepsTask final : public SteppedTask {
public:
    StepsTask(std::function<Steps()> work, Priority priority) : SteppedTask(priority), _work(std::move(work)) {}

private:
    Steps Work() override { return _work(); }

    std::function<Steps()> _work;
};

} // namespace

struct ThreadProcessor::Queues {
    ThreadTaskManager main;
    ThreadPool low{"Low"};
    ThreadPool high{"High"};
    std::atomic<bool> running = false;
    WorkerPacing pacing = WorkerPacing::Free;
    std::chrono::nanoseconds longestInlineTask{};
    bool gaveNothing = false; // the last frame, paced Inline, for want of room
    // Set by High once it has done what it had queued when a FinishQueuedWork began; until then, paced Inline, the
    // workers take a larger share of each frame.
    std::shared_ptr<std::atomic<bool>> finishedQueued;
};

ThreadProcessor::ThreadProcessor() : _queues(std::make_unique<Queues>()) {}

ThreadProcessor::~ThreadProcessor() = default;

ThreadProcessor& ThreadProcessor::Instance()
{
    if (ThreadProcessor* existing = instance)
        return *existing;
    return Engine::GameObject::Create("ThreadProcessor").AddComponent<ThreadProcessor>();
}

bool ThreadProcessor::IsMainThread()
{
    return std::this_thread::get_id() == MainThread && !ThreadPool::InAnyWorker();
}

void ThreadProcessor::SetPacing(WorkerPacing pacing)
{
    nextPacing = pacing;
}

void ThreadProcessor::SetTaskClock(TaskClock clock)
{
    taskClock = std::move(clock);
}

ThreadProcessor::TaskClock ThreadProcessor::CountingClock(std::chrono::nanoseconds perTask)
{
    return [perTask, now = std::chrono::nanoseconds()]() mutable { return now += perTask; };
}

bool ThreadProcessor::IsRunning() const
{
    return _queues->running;
}

void ThreadProcessor::StarPool()
{
    if (_queues->running.exchange(true))
        return;
    const WorkerPacing pacing = Engine::Thread::CanRunWorkers() ? nextPacing : WorkerPacing::Inline;
    _queues->pacing = pacing;
    if (pacing == WorkerPacing::Inline) {
        Log::Info("No threads here: the workers' tasks run on the main thread, between frames");
        _queues->low.StartWithoutThread();
        _queues->high.StartWithoutThread();
        return;
    }
    Log::Info("The workers run on threads of their own");
    _queues->low.Start(pacing == WorkerPacing::Lockstep);
    _queues->high.Start(pacing == WorkerPacing::Lockstep);
}

void ThreadProcessor::StopPool()
{
    _queues->running = false;
    _queues->finishedQueued.reset();
    _queues->low.Clear();
    const Engine::WorldUnlock unlock;
    _queues->low.Stop();
    _queues->high.Stop();
}

void ThreadProcessor::DrainWorkers()
{
    const Engine::WorldUnlock unlock;
    for (bool worked = true; worked;) {
        worked = _queues->high.Drain();
        worked |= _queues->low.Drain();
    }
}

WorkersWait ThreadProcessor::FinishQueuedWork(std::chrono::nanoseconds stillFor)
{
    auto finished = std::make_shared<std::atomic<bool>>(!IsRunning());
    _queues->finishedQueued = finished;
    _queues->low.Clear();
    AddTask([finished] { *finished = true; }, Priority::High);
    Queues& queues = *_queues;
    return WorkersWait(
        [&queues, finished] {
            const bool idle = *finished && queues.high.Idle() && queues.low.Idle();
            return WorkersWait::Workers{idle, queues.high.StepsTaken() + queues.low.StepsTaken()};
        },
        stillFor);
}

std::chrono::nanoseconds ThreadProcessor::Now() const
{
    return ClockFor(_queues->pacing)();
}

// A page writes its storage between frames, and may be frozen or closed right after the frame in which it was hidden:
// that frame waits for the save that it began (the High worker's), so that the page has every file of it at once.
// The worker's file calls go through the main thread, which answers them while it waits. A browser that closes or
// freezes the page may hold the worker for good meanwhile, which the frame would wait out for ever: it waits only while
// the save goes on, so that the page still runs its events and can go.
void ThreadProcessor::FinishHighTasks()
{
    const Engine::WorldUnlock unlock;
    if (!_queues->high.DrainWhileItMoves(HiddenSaveStall))
        Log::Warning("The save has gone no further in {} s: the hidden page goes on without waiting for it",
                     HiddenSaveStall.count());
}

// The page's last frame: the saves are High's, and they go out whole, however long they take.
void ThreadProcessor::FinishHighTasksInline()
{
    const Engine::WorldUnlock unlock;
    while (_queues->high.RunNextTask()) {
    }
}

void ThreadProcessor::AddTask(std::unique_ptr<ThreadTask> task)
{
    const Priority priority = Constants::MainThreadOnly ? Priority::MainThread : task->GetPriority();
    const bool continuesQueuedWork = priority == Priority::High && _queues->high.IsThisThread();
    if (!IsRunning() && !continuesQueuedWork)
        return;
    if (priority == Priority::MainThread)
        _queues->main.AddTask(std::move(task));
    else
        (priority == Priority::High ? _queues->high : _queues->low).AddTask(std::move(task));
}

void ThreadProcessor::AddTask(Action task, Priority priority, Action onComplete)
{
    AddTask(std::make_unique<UniversalThreadTask>(std::nullopt, std::move(task), priority, std::move(onComplete)));
}

void ThreadProcessor::AddTask(const Engine::Tracked& owner, Action task, Priority priority, Action onComplete)
{
    AddTask(
        std::make_unique<UniversalThreadTask>(owner.CurrentLife(), std::move(task), priority, std::move(onComplete)));
}

void ThreadProcessor::AddSteps(std::function<Steps()> work, Priority priority)
{
    AddTask(std::make_unique<StepsTask>(std::move(work), priority));
}

void ThreadProcessor::AddSteps(const Engine::Tracked& owner, std::function<Steps()> work, Priority priority)
{
    AddSteps([life = owner.CurrentLife(), work = std::move(work)] { return WhileAlive(life, work()); }, priority);
}

void ThreadProcessor::AddTaskAfterHigh(const Engine::Tracked& owner, Action task)
{
    Action guarded = [life = owner.CurrentLife(), task = std::move(task)] {
        if (life.IsAlive())
            task();
    };
    AddTask([this, guarded = std::move(guarded)]() mutable { AddTask(std::move(guarded), Priority::MainThread); },
            Priority::High);
}

WorkerPacing ThreadProcessor::Pacing() const
{
    return _queues->pacing;
}

std::chrono::nanoseconds ThreadProcessor::LongestInlineTask() const
{
    return _queues->longestInlineTask;
}

std::chrono::nanoseconds ThreadProcessor::TakeLongestInlineTask()
{
    return std::exchange(_queues->longestInlineTask, {});
}

int ThreadProcessor::GetTaskCount(Priority priority) const
{
    switch (priority) {
    case Priority::MainThread: return _queues->main.TaskCount();
    case Priority::Low: return _queues->low.TaskCount();
    case Priority::High: return _queues->high.TaskCount();
    }
    return 0;
}

void ThreadProcessor::Awake()
{
    instance = this;
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
    Engine::Application& application = Engine::Application::Instance();
    application.FrameSimulated.Subscribe(*this, [this] {
        if (_queues->pacing == WorkerPacing::Inline)
            return;
        if (_queues->pacing != WorkerPacing::Free)
            DrainWorkers();
        else if (Engine::Platform::IsHidden())
            FinishHighTasks();
    });
    // After the drawing, so that the budget sees all the rest of the frame's work.
    application.FrameDrawn.Subscribe(*this, [this] {
        if (_queues->pacing != WorkerPacing::Inline)
            return;
        if (Engine::Platform::IsLeaving())
            FinishHighTasksInline();
        else
            RunWorkersInline();
    });
}

// Turn about, so that a queue of meshes does not hold up the water, nor the water a chunk. A hidden page gets a frame
// a second or rarer, and may be closed at any moment: nobody waits for its frames, so they take a longer budget, which
// lets the save of hiding go out in one.
void ThreadProcessor::RunWorkersInline()
{
    const Engine::WorldUnlock unlock; // the tasks take it as they would on a worker
    const TaskClock clock = ClockFor(_queues->pacing);
    const bool hidden = Engine::Platform::IsHidden();
    const std::uint64_t filesBefore = Engine::Files::AtomicWrites();
    auto now = clock();
    const bool finishing = _queues->finishedQueued && !*_queues->finishedQueued;
    const auto budget = hidden ? HiddenInlineWorkersBudget : finishing ? FinishingInlineWorkersBudget : InlineBudget();
    const auto end = now + std::chrono::nanoseconds(budget);
    for (bool worked = true; worked;) {
        worked = false;
        for (ThreadPool* worker : {&_queues->high, &_queues->low}) {
            if (now >= end || !worker->RunNextTask())
                continue;
            worked = true;
            const auto started = std::exchange(now, clock());
            _queues->longestInlineTask = std::max(_queues->longestInlineTask, now - started);
            if (!hidden && Engine::Files::AtomicWrites() != filesBefore)
                return;
        }
    }
}

std::chrono::nanoseconds ThreadProcessor::InlineBudgetAfter(std::chrono::nanoseconds work, bool nothingBefore)
{
    if (work >= InlineFrameWork)
        return nothingBefore ? std::chrono::nanoseconds(InlineWorkersLeast) : std::chrono::nanoseconds::zero();
    return std::clamp<std::chrono::nanoseconds>(InlineFrameWork - work, InlineWorkersLeast, InlineWorkersBudget);
}

std::chrono::nanoseconds ThreadProcessor::InlineBudget()
{
    if (taskClock)
        return InlineWorkersBudget;
    const auto budget = InlineBudgetAfter(Engine::Application::Instance().FrameWorkSoFar(), _queues->gaveNothing);
    _queues->gaveNothing = budget == std::chrono::nanoseconds::zero();
    return budget;
}

void ThreadProcessor::Update()
{
    const TaskClock clock = ClockFor(_queues->pacing);
    for (const auto end = clock() + MainThreadTasksTimeout; clock() < end;) {
        const auto task = _queues->main.TakeNextTask();
        if (!task)
            return;
        const bool succeeded = Log::Guard("a main-thread task", [&] {
            do
                task->Execute();
            while (!task->Finished());
            task->Complete();
        });
        if (!succeeded)
            return;
    }
}

void ThreadProcessor::OnDestroy()
{
    StopPool();
    _queues->main.Clear();
    instance = nullptr;
}

} // namespace Quorvale
