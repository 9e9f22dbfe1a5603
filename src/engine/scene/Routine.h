#pragma once

#include "engine/base/Tracked.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Quorvale::Engine {

struct RoutineState;

// What a routine can wait for, besides another routine. Waits go by engine frames and time, paused game or not.
struct NextFrame {};
struct Frames {
    int count; // 0 or less does not wait
};
struct Seconds {
    float duration; // waits at least one frame
};

// Refers to a started routine; letting go of it does not stop the routine.
class RoutineHandle final {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    // A routine that stops itself runs on to its next wait.
    void Stop();

private:
    std::weak_ptr<RoutineState> _state;
};

// Work spread over frames, on the main thread. It does nothing until it is started or awaited. Take parameters by
// value, and never write one as a lambda with captures. An exception passes to the awaiting routine; at the top it is
// logged and ends that routine alone.
class [[nodiscard]] Routine final {
public:
    class promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept
    {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    ~Routine()
    {
        if (_coroutine)
            _coroutine.destroy();
    }

private:
    friend struct RoutineState;

    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

class Routine::promise_type final {
public:
    struct Wait {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct WaitForChild : std::suspend_always {
        promise_type* child;
        void await_resume() const
        {
            if (child->_error)
                std::rethrow_exception(child->_error);
        }
    };

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    Wait await_transform(NextFrame) { return await_transform(Frames{1}); }
    Wait await_transform(Frames frames);
    Wait await_transform(Seconds seconds);
    // Runs the child at once, as part of this routine.
    WaitForChild await_transform(Routine&& child);

private:
    friend struct RoutineState;

    RoutineState* _state = nullptr;
    std::exception_ptr _error;
};

// Runs the routine at once up to its first wait. It ends, at the latest, with the owner's current life.
RoutineHandle StartRoutine(const Tracked& owner, Routine routine);

// Tests the condition now, and then once a frame until it holds.
Routine WaitUntil(std::function<bool()> condition);

// For the application.
namespace Routines {
void ResumeDue();
// Destroys the frames of routines that have ended or been stopped.
void Sweep();
void StopAll();
} // namespace Routines

} // namespace Quorvale::Engine
