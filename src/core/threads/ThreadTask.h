#pragma once

namespace Quorvale {

// Where a task runs: in the main thread's frame, on the liquids' worker, or on the worker for all else.
enum class Priority { MainThread = 0, Low = 1, High = 3 };

class ThreadTask {
public:
    explicit ThreadTask(Priority priority) : _priority(priority) {}
    virtual ~ThreadTask() = default;

    Priority GetPriority() const { return _priority; }

    // Both on the task's own thread. Complete is left out when Execute throws.
    virtual void Execute() = 0;
    virtual void Complete() {}
    // A task of steps takes one in each Execute, and Complete follows its last. No other task of its queue runs
    // between two steps.
    virtual bool Finished() const { return true; }

    // Whether a newer task does the same work as this queued one. At most two equal tasks wait in a queue: the oldest
    // keeps its place, and the second is replaced by each newcomer.
    virtual bool Equal(const ThreadTask&) const { return false; }

private:
    Priority _priority;
};

} // namespace Quorvale
