#pragma once

#include "core/threads/ThreadTaskManager.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Quorvale {

// One worker thread and its queue. Where no thread can run, the worker has none, and its tasks run on the thread that
// asks for them.
class ThreadPool final {
public:
    explicit ThreadPool(std::string name) : _name(std::move(name)), _origin("a task of the worker " + _name) {}
    ~ThreadPool() { Stop(); }

    // A gated worker runs its tasks only while someone waits in Drain or Stop.
    void Start(bool gated);
    // No thread: the queued tasks wait for RunNextTask, Drain or Stop.
    void StartWithoutThread();
    // Lets the queued tasks finish, and joins the thread.
    void Stop();
    // Waits until the worker has nothing left to do; answers whether it had anything.
    bool Drain();
    // Waits as Drain does, but only while the worker goes on: once a whole `stillFor` has passed in which it took no
    // step, it stops waiting, as a browser may hold a page's worker for good while the page's own thread waits.
    // Answers whether the worker is idle.
    bool DrainWhileItMoves(std::chrono::nanoseconds stillFor);
    // Without a thread: runs here the next step of the oldest task, as the worker would; answers whether there was one.
    bool RunNextTask();
    // Whether the worker has nothing left to do, at once.
    bool Idle();
    // How many steps its tasks have taken so far, by the worker or for it.
    std::uint64_t StepsTaken() const { return _steps; }

    void AddTask(std::unique_ptr<ThreadTask> task);
    // A task whose steps have begun counts until its last.
    int TaskCount() const { return _tasks.TaskCount() + (_unfinished ? 1 : 0); }
    // Leaves the steps of a task that has begun.
    void Clear() { _tasks.Clear(); }
    // Also while a task of this worker runs on another thread, for want of its own.
    bool IsThisThread() const;
    // Whether the caller is a worker's task, on its thread or not.
    static bool InAnyWorker();

private:
    void Work();
    // All its steps, or the next one. Answers whether more are left; none are after a throw.
    bool RunTask(ThreadTask& task, bool oneStep) const;
    bool IsIdle() const { return !_busy && _tasks.TaskCount() == 0; }
    // Opens the gate and waits while `waiting` says so, with the lock held; answers whether the worker had anything.
    bool DrainWith(const std::function<void(std::unique_lock<std::mutex>&)>& waiting);

    const std::string _name;
    const std::string _origin; // for the log
    ThreadTaskManager _tasks;
    std::mutex _mutex;
    std::condition_variable _inputPresent;
    std::condition_variable _becameIdle;
    bool _gateClosed = false;
    bool _stopping = false;
    bool _busy = false;
    bool _withoutThread = false;
    std::thread _thread;
    mutable std::atomic<std::uint64_t> _steps = 0; // taken so far, by the worker or for it
    std::unique_ptr<ThreadTask> _unfinished;       // without a thread: the task whose steps have begun
};

} // namespace Quorvale
