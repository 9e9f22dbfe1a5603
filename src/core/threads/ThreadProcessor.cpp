#include "core/threads/ThreadProcessor.h"

#include "core/Constants.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/threads/ThreadPool.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/WorldLock.h"
#include "engine/scene/GameObject.h"

#include <chrono>
#include <optional>

namespace Quorvale {
namespace {

std::atomic<ThreadProcessor*> instance = nullptr;
WorkerPacing nextPacing = WorkerPacing::Free;
const std::thread::id MainThread = std::this_thread::get_id();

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

} // namespace

struct ThreadProcessor::Queues {
    ThreadTaskManager main;
    ThreadPool low{"Low"};
    ThreadPool high{"High"};
    std::atomic<bool> running = false;
    WorkerPacing pacing = WorkerPacing::Free;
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
    return std::this_thread::get_id() == MainThread;
}

void ThreadProcessor::SetPacing(WorkerPacing pacing)
{
    nextPacing = pacing;
}

bool ThreadProcessor::IsRunning() const
{
    return _queues->running;
}

void ThreadProcessor::StarPool()
{
    if (_queues->running.exchange(true))
        return;
    _queues->pacing = nextPacing;
    _queues->low.Start(nextPacing == WorkerPacing::Lockstep);
    _queues->high.Start(nextPacing == WorkerPacing::Lockstep);
}

void ThreadProcessor::StopPool()
{
    _queues->running = false;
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

void ThreadProcessor::AddTaskAfterHigh(const Engine::Tracked& owner, Action task)
{
    Action guarded = [life = owner.CurrentLife(), task = std::move(task)] {
        if (life.IsAlive())
            task();
    };
    AddTask([this, guarded = std::move(guarded)]() mutable { AddTask(std::move(guarded), Priority::MainThread); },
            Priority::High);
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
    Engine::Application::Instance().FrameSimulated.Subscribe(*this, [this] {
        if (_queues->pacing != WorkerPacing::Free)
            DrainWorkers();
    });
}

void ThreadProcessor::Update()
{
    using namespace std::chrono;
    // On a virtual clock real time must decide nothing, so every task counts as equally long.
    constexpr microseconds NominalTask{10};
    const auto start = steady_clock::now();
    const auto spentOn = [&](int tasks) -> nanoseconds {
        return _queues->pacing == WorkerPacing::Free ? steady_clock::now() - start : tasks * NominalTask;
    };

    for (int done = 0; spentOn(done) < milliseconds(MainThreadTasksTimeout); ++done) {
        const auto task = _queues->main.TakeNextTask();
        if (!task)
            return;
        const bool succeeded = Log::Guard("a main-thread task", [&] {
            task->Execute();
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
