#pragma once

#include <optional>

namespace Quorvale::Engine::SaveStatus {

// Whether what the game writes reaches lasting storage: the disk, or the browser's storage on a web page. The
// platform reports each change, from any thread; the game's interface tells the player.
enum class State {
    Kept,    // everything written so far is stored
    NoRoom,  // the disk or the storage is full; the last good save stays as it was
    Refused, // the storage will not take it; the same
};

void Report(State state);

// The state after a change, once, and nothing while it has not changed since the last call. Main thread.
std::optional<State> TakeChange();

} // namespace Quorvale::Engine::SaveStatus
