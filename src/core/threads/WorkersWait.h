#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quorvale {

// Waits a frame at a time for the workers to finish what they were given before the wait began, as leaving a world
// does for its save, so that the page keeps drawing and answering the workers' file calls meanwhile. A browser may hold
// a page's worker for good: once the workers have taken no step for `stillFor`, the wait gives up, and what they had
// not written stays as the last whole save left it.
class WorkersWait final {
public:
    enum class Outcome { Waiting, Finished, GivenUp };
    struct Workers {
        bool finished = false;
        std::uint64_t steps = 0; // taken so far
    };
    using Look = std::function<Workers()>;

    WorkersWait(Look look, std::chrono::nanoseconds stillFor) : _look(std::move(look)), _stillFor(stillFor) {}

    // Once a frame, with the time since any fixed point, which must not go back.
    Outcome Check(std::chrono::nanoseconds now);

private:
    Look _look;
    std::chrono::nanoseconds _stillFor;
    std::uint64_t _steps = 0;
    std::chrono::nanoseconds _lastStep{};
    bool _begun = false;
};

} // namespace Quorvale
