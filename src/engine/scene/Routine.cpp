#include "engine/scene/Routine.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace Quorvale::Engine {

// A started routine, with the chain of children it is waiting for.
struct RoutineState {
    Routine root;
    Life owner;
    std::vector<Routine::Coroutine> chain;
    std::int64_t wakeFrame = 0;
    double wakeTime = 0;
    std::uint64_t turn = 0; // orders the waits by their beginning
    bool stopped = false;
    bool onStack = false;

    RoutineState(Routine routine, Life life) : root(std::move(routine)), owner(std::move(life)) { Push(root); }

    bool IsRunning() const { return !stopped && !chain.empty() && owner.IsAlive(); }
    bool IsDue() const { return Time::FrameCount() >= wakeFrame && Time::PreciseNow() >= wakeTime; }

    Routine::promise_type& Push(const Routine& routine)
    {
        chain.push_back(routine._coroutine);
        chain.back().promise()._state = this;
        return chain.back().promise();
    }

    void Resume()
    {
        onStack = true;
        while (IsRunning() && IsDue()) {
            const Routine::Coroutine innermost = chain.back();
            innermost.resume();
            if (innermost.done())
                chain.pop_back();
        }
        onStack = false;
        if (const std::exception_ptr error = std::exchange(root._coroutine.promise()._error, nullptr))
            Log::Guard("a routine", [&] { std::rethrow_exception(error); });
    }
};

namespace {

// A sum of frame lengths must not miss the end of a wait by a rounding error.
constexpr double WaitTolerance = 1e-6;

std::vector<std::shared_ptr<RoutineState>> routines;
std::uint64_t waitsBegun = 0;

} // namespace

bool RoutineHandle::IsRunning() const
{
    const auto state = _state.lock();
    return state && state->IsRunning();
}

void RoutineHandle::Stop()
{
    if (const auto state = _state.lock())
        state->stopped = true;
}

Routine::promise_type::Wait Routine::promise_type::await_transform(Frames frames)
{
    _state->wakeFrame = Time::FrameCount() + frames.count;
    _state->turn = ++waitsBegun;
    return {frames.count <= 0};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(Seconds seconds)
{
    _state->wakeTime = Time::PreciseNow() + seconds.duration - WaitTolerance;
    return await_transform(NextFrame{});
}

Routine::promise_type::WaitForChild Routine::promise_type::await_transform(Routine&& child)
{
    return {{}, &_state->Push(child)};
}

RoutineHandle StartRoutine(const Tracked& owner, Routine routine)
{
    const auto state = std::make_shared<RoutineState>(std::move(routine), owner.CurrentLife());
    routines.push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

Routine WaitUntil(std::function<bool()> condition)
{
    while (!condition())
        co_await NextFrame{};
}

// In the order in which they began to wait.
void Routines::ResumeDue()
{
    // A list of its own: a routine may start others.
    std::vector<std::shared_ptr<RoutineState>> due;
    std::ranges::copy_if(routines, std::back_inserter(due), &RoutineState::IsDue);
    std::ranges::sort(due, {}, &RoutineState::turn);
    for (const auto& state : due) {
        if (!state->onStack)
            state->Resume();
    }
}

void Routines::Sweep()
{
    const auto isKept = [](const auto& state) { return state->onStack || state->IsRunning(); };
    if (std::ranges::all_of(routines, isKept))
        return;
    // Their locals are destroyed only once the list is in order, since a destructor may start a routine.
    const auto firstEnded = std::stable_partition(routines.begin(), routines.end(), isKept);
    const std::vector ended(std::make_move_iterator(firstEnded), std::make_move_iterator(routines.end()));
    routines.erase(firstEnded, routines.end());
}

void Routines::StopAll()
{
    for (const auto& state : routines)
        state->stopped = true;
    Sweep();
}

} // namespace Quorvale::Engine
