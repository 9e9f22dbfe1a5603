/*
 * Each call of Next moves the innermost awaited work by one step, and the outer work resumes only
 * after that has ended.
 */
#include "core/threads/Steps.h"

namespace Quorvale {

bool Steps::Next()
{
    promise_type& promise = _coroutine.promise();
    if (promise._inner) {
        try {
            if (promise._inner->Next())
                return true;
        } catch (...) {
            promise._innerError = std::current_exception();
        }
        // The outer work resumes at the next call, where await_resume rethrows a stored inner
        // error.
        promise._inner.reset();
        return true;
    }
    if (_coroutine.done())
        return false;
    _coroutine.resume();
    if (promise._error)
        std::rethrow_exception(std::exchange(promise._error, nullptr));
    return !_coroutine.done();
}

void SteppedTask::Execute()
{
    if (!_steps)
        _steps.emplace(Work());
    _finished = !_steps->Next();
}

} // namespace Quorvale
