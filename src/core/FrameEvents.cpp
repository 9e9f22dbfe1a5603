/*
 * Drives the clock from the engine's frame callbacks. Each unpaused frame raises a tick if one is
 * due, then OnUpdate, and later OnLateUpdate.
 */
#include "core/FrameEvents.h"

#include "core/DontDestroyOnLoadManager.h"
#include "engine/base/Time.h"

namespace Quorvale {
namespace {

constexpr float FrameTimeInterval = 60;
constexpr double TickLength = 1.0 / IFrameEvents::TicksInSecond();
// At 60 frames a second every tick falls exactly on a frame, and must not slip to the next by a rounding error.
constexpr double TickTolerance = 1e-6;

} // namespace

std::int64_t FrameEvents::AddTime(std::int64_t ticks)
{
    _paused = false;
    return _time += ticks;
}

void FrameEvents::Unpause()
{
    _paused = false;
    // Makes a tick due at the next update, instead of waiting on a deadline set before the pause.
    _nextTickTime = Engine::Time::PreciseNow();
}

void FrameEvents::Awake()
{
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
}

void FrameEvents::Update()
{
    ReportFrameTime();
    if (_paused)
        return;
    TickIfDue();
    OnUpdate.Raise();
}

void FrameEvents::LateUpdate()
{
    if (!_paused)
        OnLateUpdate.Raise();
}

void FrameEvents::ReportFrameTime()
{
    if (Engine::Time::Now() - _frameTime <= FrameTimeInterval)
        return;
    _frameTime = Engine::Time::Now();
    FrameTimeUpdated.Raise(_frameTime);
}

void FrameEvents::TickIfDue()
{
    const double now = Engine::Time::PreciseNow();
    if (now < _nextTickTime - TickTolerance)
        return;
    // Normally counts from the old deadline, so lateness does not add up: due at 1.00 and raised
    // at 1.01, the next is due at 1.05. After a frame longer than a tick it counts from now, which
    // drops the missed ones.
    _nextTickTime = (Engine::Time::Delta() > TickInterval() ? now : _nextTickTime) + TickLength;
    OnTick.Raise(++_time);
}

} // namespace Quorvale
