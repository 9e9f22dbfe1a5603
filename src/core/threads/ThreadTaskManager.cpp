/*
 * Keeps tasks in arrival order behind one mutex and lets a newcomer take the place of a queued
 * equal.
 */
#include "core/threads/ThreadTaskManager.h"

namespace Quorvale {

bool ThreadTaskManager::AddTask(std::unique_ptr<ThreadTask> task)
{
    const std::scoped_lock lock(_mutex);
    int equalTasks = 0;
    for (auto& queued : _tasks) {
        // With A1, B, A2 queued, a newcomer equal to both As takes A2's place and A1 stays.
        if (queued->Equal(*task) && ++equalTasks == 2) {
            queued.swap(task); // the old one dies with the parameter, outside the lock
            return true;
        }
    }
    _tasks.push_back(std::move(task));
    return false;
}

std::unique_ptr<ThreadTask> ThreadTaskManager::TakeNextTask()
{
    const std::scoped_lock lock(_mutex);
    if (_tasks.empty())
        return nullptr;
    auto task = std::move(_tasks.front());
    _tasks.pop_front();
    return task;
}

int ThreadTaskManager::TaskCount() const
{
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(_tasks.size());
}

void ThreadTaskManager::Clear()
{
    // Declared before the lock, so destroyed after it: the tasks' destructors run with the mutex
    // free.
    decltype(_tasks) dropped;
    const std::scoped_lock lock(_mutex);
    dropped.swap(_tasks);
}

} // namespace Quorvale
