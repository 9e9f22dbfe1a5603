#pragma once

#include "core/threads/ThreadTaskManager.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Quorvale {

// One worker thread and its queue.
class ThreadPool final {
public:
    explicit ThreadPool(std::string name) : _name(std::move(name)) {}
    ~ThreadPool() { Stop(); }

    // A gated worker runs its tasks only while someone waits in Drain or Stop.
    void Start(bool gated);
    // Lets the queued tasks finish, and joins the thread.
    void Stop();
    // Waits until the worker has nothing left to do; answers whether it had anything.
    bool Drain();

    void AddTask(std::unique_ptr<ThreadTask> task);
    int TaskCount() const { return _tasks.TaskCount(); }
    void Clear() { _tasks.Clear(); }
    bool IsThisThread() const;

private:
    void Work();
    bool IsIdle() const { return !_busy && _tasks.TaskCount() == 0; }

    const std::string _name;
    ThreadTaskManager _tasks;
    std::mutex _mutex;
    std::condition_variable _inputPresent;
    std::condition_variable _becameIdle;
    bool _gateClosed = false;
    bool _stopping = false;
    bool _busy = false;
    std::thread _thread;
};

} // namespace Quorvale
