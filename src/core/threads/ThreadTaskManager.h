#pragma once

#include "core/threads/ThreadTask.h"

#include <deque>
#include <memory>
#include <mutex>

namespace Quorvale {

// One first-in, first-out queue of tasks. Any thread.
class ThreadTaskManager final {
public:
    // Answers whether a queued task was replaced; see ThreadTask::Equal.
    bool AddTask(std::unique_ptr<ThreadTask> task);
    // Null when the queue is empty.
    std::unique_ptr<ThreadTask> TakeNextTask();
    int TaskCount() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<ThreadTask>> _tasks;
};

} // namespace Quorvale
