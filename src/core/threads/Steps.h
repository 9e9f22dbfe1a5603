#pragma once

#include "core/threads/ThreadTask.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Quorvale {

// Ends a step of the work; `co_yield Pause{}`.
struct Pause {};

// A worker's work in short steps. Where no thread can run beside the main one, the main thread runs the workers' tasks
// between frames within a budget, and cannot cut a step short: long work pauses between its parts, so that no frame
// waits long for it. On a worker's thread the steps run one after another. Awaiting other steps runs them in place,
// and what they throw passes to the awaiting work. Take parameters by value: the work may outlive the caller's frame.
class [[nodiscard]] Steps final {
public:
    class promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    Steps(Steps&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
    Steps& operator=(Steps other) noexcept
    {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    ~Steps()
    {
        if (_coroutine)
            _coroutine.destroy();
    }

    // Takes the next step; false once the work has ended. Throws what the work threw, which also ends it.
    bool Next();
    void RunToEnd()
    {
        while (Next()) {
        }
    }

private:
    explicit Steps(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

class Steps::promise_type final {
public:
    struct AwaitSteps : std::suspend_always {
        promise_type* self;
        void await_resume() const
        {
            if (self->_innerError)
                std::rethrow_exception(std::exchange(self->_innerError, nullptr));
        }
    };

    Steps get_return_object() { return Steps(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    std::suspend_always yield_value(Pause) noexcept { return {}; }
    // Awaiting ends a step, and so does the inner work's last.
    AwaitSteps await_transform(Steps&& inner)
    {
        _inner = std::make_unique<Steps>(std::move(inner));
        return {{}, this};
    }

private:
    friend class Steps;

    std::unique_ptr<Steps> _inner;
    std::exception_ptr _innerError;
    std::exception_ptr _error;
};

// A task that takes one step of its Work in each Execute.
class SteppedTask : public ThreadTask {
public:
    using ThreadTask::ThreadTask;

    void Execute() final;
    bool Finished() const final { return _finished; }

protected:
    // Called at the first step. The task lives until the last.
    virtual Steps Work() = 0;

private:
    std::optional<Steps> _steps;
    bool _finished = false;
};

} // namespace Quorvale
