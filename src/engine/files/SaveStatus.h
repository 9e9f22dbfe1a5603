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

// Whether the storage keeps the saves until the player deletes them. A disk does; a browser may clear what a site
// stored once the site has gone unvisited for a while, unless it promised the site to keep it.
enum class Keeping {
    ForGood,
    MayBeCleared,              // unless the player tells the browser, in its settings, to keep the site's data
    ClearedUnlessOnHomeScreen, // a phone whose browser keeps only the data of a game added to the home screen
};

// Any thread; the last report holds. ForGood until the platform says otherwise.
void ReportKeeping(Keeping keeping);
Keeping CurrentKeeping();

} // namespace Quorvale::Engine::SaveStatus
