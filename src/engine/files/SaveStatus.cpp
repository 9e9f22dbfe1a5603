/*
 * Holds the latest save state, with a flag that makes a change news for one poll only.
 */
#include "engine/files/SaveStatus.h"

#include <atomic>
#include <mutex>

namespace Quorvale::Engine::SaveStatus {
namespace {

std::mutex mutex;
State state = State::Kept;
// Guarded by the mutex together with the state; several changes between two polls come out as one,
// with the latest state.
bool changed = false;
std::atomic<Keeping> keeping = Keeping::ForGood;

} // namespace

void Report(State reported)
{
    const std::scoped_lock lock(mutex);
    if (reported == state)
        return;
    state = reported;
    changed = true;
}

std::optional<State> TakeChange()
{
    const std::scoped_lock lock(mutex);
    if (!changed)
        return std::nullopt;
    changed = false;
    return state;
}

void ReportKeeping(Keeping reported)
{
    keeping = reported;
}

Keeping CurrentKeeping()
{
    return keeping;
}

} // namespace Quorvale::Engine::SaveStatus
