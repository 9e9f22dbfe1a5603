#include "engine/files/SaveStatus.h"

#include <mutex>

namespace Quorvale::Engine::SaveStatus {
namespace {

std::mutex mutex;
State state = State::Kept;
bool changed = false;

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

} // namespace Quorvale::Engine::SaveStatus
