#pragma once

#include <cstddef>
#include <string>

namespace Quorvale::Engine::System {

// The user's language as a lower-case two-letter code; "en" when it is unknown.
std::string Language();
std::string DeviceModel();
int MemoryMegabytes();
int ProcessorCount();

// Hands a web address to the user's browser. Anything but http and https is refused, and so is a run with no window.
bool OpenUrl(const std::string& url);

// The program's heap, in bytes: what its allocations hold now, what it has taken from the system, and the most that it
// has held taken at once, where the allocator counts it (0 where not): a page's heap keeps every page that it ever
// took, whatever it gives back.
struct HeapUse {
    std::size_t used = 0;
    std::size_t taken = 0;
    std::size_t mostTaken = 0;
};
HeapUse Heap();

// Whether a test drives this run, so that the probes which change the game may answer: a page only when it was
// marked so before its own scripts ran, which a player's page never is; any desktop run.
bool TestMayChangeTheGame();

} // namespace Quorvale::Engine::System
