#pragma once

namespace Quorvale::Engine {

// Holds the one lock over everything the game simulates; re-entrant. The main thread holds it while game code runs
// and lets go to draw and wait. A worker takes it briefly, to copy its inputs and to publish its results.
class [[nodiscard]] WorldLock final {
public:
    WorldLock();
    WorldLock(const WorldLock&) = delete;
    WorldLock& operator=(const WorldLock&) = delete;
    ~WorldLock();
};

// Lets go of the world lock for a scope, however many times this thread holds it: needed to wait for a worker.
class [[nodiscard]] WorldUnlock final {
public:
    WorldUnlock();
    WorldUnlock(const WorldUnlock&) = delete;
    WorldUnlock& operator=(const WorldUnlock&) = delete;
    ~WorldUnlock();

private:
    int _depth;
};

} // namespace Quorvale::Engine
