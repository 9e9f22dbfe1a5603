/*
 * Counts each thread's nested holds, so that only the outermost ones touch the mutex.
 */
#include "engine/base/WorldLock.h"

#include <mutex>
#include <utility>

namespace Quorvale::Engine {
namespace {

std::mutex worldMutex;
thread_local int depth = 0;

} // namespace

WorldLock::WorldLock()
{
    if (depth++ == 0)
        worldMutex.lock();
}

WorldLock::~WorldLock()
{
    if (--depth == 0)
        worldMutex.unlock();
}

// With the count at zero, a WorldLock made inside this scope really locks.
WorldUnlock::WorldUnlock() : _depth(std::exchange(depth, 0))
{
    if (_depth > 0)
        worldMutex.unlock();
}

WorldUnlock::~WorldUnlock()
{
    if (_depth > 0)
        worldMutex.lock();
    depth = _depth;
}

} // namespace Quorvale::Engine
