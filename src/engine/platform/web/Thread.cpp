#include "engine/base/Thread.h"

#include <emscripten/threading.h>
#include <pthread.h>

namespace Quorvale::Engine::Thread {

void BecomeBackgroundWorker(const std::string& name)
{
    // A page's threads have names for its debugger, and no priorities.
    emscripten_set_thread_name(pthread_self(), name.c_str());
}

bool CanRunWorkers()
{
    return emscripten_has_threading_support();
}

} // namespace Quorvale::Engine::Thread
