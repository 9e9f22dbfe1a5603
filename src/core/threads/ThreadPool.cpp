/*
 * Tasks run either on the worker's own thread, which empties the queue each time it wakes, or one
 * step at a time on whoever calls RunNextTask. The mutex guards the gate, stop and busy flags, and
 * two conditions signal new input and idleness. Drain and Stop open the gate of a gated worker,
 * and without a thread they run the tasks themselves.
 */
#include "core/threads/ThreadPool.h"

#include "engine/base/Log.h"
#include "engine/base/Thread.h"

#include <utility>

namespace Quorvale {
namespace {

thread_local const ThreadPool* currentWorker = nullptr;

} // namespace

void ThreadPool::Start(bool gated)
{
    _gateClosed = gated;
    _stopping = false;
    _thread = std::thread(&ThreadPool::Work, this);
}

void ThreadPool::StartWithoutThread()
{
    _withoutThread = true;
}

void ThreadPool::Stop()
{
    if (std::exchange(_withoutThread, false)) {
        while (RunNextTask()) {
        }
        return;
    }
    if (!_thread.joinable())
        return;
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _gateClosed = false;
    }
    _inputPresent.notify_one();
    _thread.join();
}

bool ThreadPool::Drain()
{
    return DrainWith(
        [this](std::unique_lock<std::mutex>& lock) { _becameIdle.wait(lock, [this] { return IsIdle(); }); });
}

bool ThreadPool::DrainWhileItMoves(std::chrono::nanoseconds stillFor)
{
    DrainWith([this, stillFor](std::unique_lock<std::mutex>& lock) {
        std::uint64_t seen = _steps;
        while (!_becameIdle.wait_for(lock, stillFor, [this] { return IsIdle(); })) {
            // With 7 steps seen and 9 after a whole `stillFor`, it waits again; if 9 still stands
            // after the next, it gives up. A single step longer than `stillFor` counts as standing
            // still too.
            const std::uint64_t now = _steps;
            if (now == seen)
                return;
            seen = now;
        }
    });
    const std::scoped_lock lock(_mutex);
    return IsIdle();
}

bool ThreadPool::DrainWith(const std::function<void(std::unique_lock<std::mutex>&)>& waiting)
{
    if (_withoutThread) {
        bool worked = false;
        while (RunNextTask())
            worked = true;
        return worked;
    }
    std::unique_lock lock(_mutex);
    if (IsIdle() || !_thread.joinable())
        return false;
    const bool wasClosed = std::exchange(_gateClosed, false);
    _inputPresent.notify_one();
    waiting(lock);
    // A worker already emptying its queue does not look at the gate, so it goes on even if the
    // waiting was given up.
    _gateClosed = wasClosed;
    return true;
}

bool ThreadPool::RunNextTask()
{
    // A task that has begun goes before the queue, so tasks do not interleave their steps.
    auto task = _unfinished ? std::move(_unfinished) : _tasks.TakeNextTask();
    if (!task)
        return false;
    // Put back afterwards, since the caller may itself be a task of another worker.
    const ThreadPool* caller = std::exchange(currentWorker, this);
    if (RunTask(*task, true))
        _unfinished = std::move(task);
    currentWorker = caller;
    return true;
}

bool ThreadPool::Idle()
{
    if (!_thread.joinable())
        return !_unfinished && _tasks.TaskCount() == 0;
    const std::scoped_lock lock(_mutex);
    return IsIdle();
}

void ThreadPool::AddTask(std::unique_ptr<ThreadTask> task)
{
    _tasks.AddTask(std::move(task));
    // Locked after the task is queued, so that the signal cannot fall between the worker's check
    // and its sleep. Behind a closed gate no signal is needed: whoever opens it sends one.
    const std::scoped_lock lock(_mutex);
    if (!_gateClosed)
        _inputPresent.notify_one();
}

bool ThreadPool::IsThisThread() const
{
    return currentWorker == this;
}

bool ThreadPool::InAnyWorker()
{
    return currentWorker != nullptr;
}

void ThreadPool::Work()
{
    currentWorker = this;
    Engine::Thread::BecomeBackgroundWorker(_name);

    std::unique_lock lock(_mutex);
    while (true) {
        _inputPresent.wait(lock, [this] { return _stopping || (!_gateClosed && !IsIdle()); });
        // Stopping alone does not end the thread; tasks still queued run first.
        if (IsIdle() && _stopping)
            return;
        // A task taken from the queue is no longer counted there, so without this flag the worker
        // would seem idle while running it.
        _busy = true;
        lock.unlock();
        while (const auto task = _tasks.TakeNextTask())
            RunTask(*task, false);
        lock.lock();
        _busy = false;
        _becameIdle.notify_all();
    }
}

bool ThreadPool::RunTask(ThreadTask& task, bool oneStep) const
{
    bool more = false;
    // After a throw `more` is still false: the remaining steps are dropped and Complete is not
    // called.
    Log::Guard(_origin, [&] {
        do {
            task.Execute();
            ++_steps;
        } while (!task.Finished() && !oneStep);
        more = !task.Finished();
        if (!more)
            task.Complete();
    });
    return more;
}

} // namespace Quorvale
