#include "engine/base/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Quorvale::Engine::Thread {

void BecomeBackgroundWorker(const std::string& name)
{
    // Only a little: a worker that is starved while it holds the world lock stalls the frame.
    constexpr int Niceness = 2;
    pthread_setname_np(pthread_self(), name.c_str());
    setpriority(PRIO_PROCESS, gettid(), getpriority(PRIO_PROCESS, gettid()) + Niceness);
}

bool CanRunWorkers()
{
    return true;
}

} // namespace Quorvale::Engine::Thread
