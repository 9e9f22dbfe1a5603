/*
 * Tells a stall from progress by comparing the step count with the one kept from earlier checks.
 */
#include "core/threads/WorkersWait.h"

namespace Quorvale {

WorkersWait::Outcome WorkersWait::Check(std::chrono::nanoseconds now)
{
    const Workers workers = _look();
    if (workers.finished)
        return Outcome::Finished;
    // The first check starts the stall clock, whatever the count is.
    if (!_begun || workers.steps != _steps) {
        _begun = true;
        _steps = workers.steps;
        _lastStep = now;
        return Outcome::Waiting;
    }
    return now - _lastStep >= _stillFor ? Outcome::GivenUp : Outcome::Waiting;
}

} // namespace Quorvale
