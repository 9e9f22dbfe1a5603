/*
 * Keeps one set of clocks that Advance moves on by a frame and the other functions read. Calendar
 * time comes from the system, or from engine time plus a fixed offset once SetWallClock has been
 * given a value.
 */
#include "engine/base/Time.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Quorvale::Engine::Time {
namespace {

constexpr float FirstDelta = 1.0f / 60;
// Far more than the clock's rounding error in a day of play, and far less than a frame.
constexpr double Tolerance = 1e-6;

struct Clocks {
    std::atomic<double> now = 0;
    float delta = FirstDelta;
    std::atomic<std::int64_t> frame = 0;
    // Written after wallClockAtZero, so a thread that sees the flag set also sees the offset.
    std::atomic<bool> wallClockIsSet = false;
    std::atomic<std::int64_t> wallClockAtZero = 0;
} clocks;

std::int64_t EngineTicks()
{
    return static_cast<std::int64_t>(clocks.now * TicksPerSecond);
}

} // namespace

float Now()
{
    return static_cast<float>(clocks.now);
}

double PreciseNow()
{
    return clocks.now;
}

float Delta()
{
    return clocks.delta;
}

std::int64_t FrameCount()
{
    return clocks.frame;
}

bool HasPassed(double since, double seconds)
{
    // Ten steps of 0.1 add up to 0.9999999999999999, which must still count as 1 second.
    return clocks.now - since >= seconds - Tolerance;
}

std::int64_t UtcTicks()
{
    if (clocks.wallClockIsSet)
        return clocks.wallClockAtZero + EngineTicks();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

std::int64_t LocalTicks()
{
    if (clocks.wallClockIsSet)
        return UtcTicks();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so one hour adds 36,000,000,000 ticks.
    return UtcTicks() + local.tm_gmtoff * TicksPerSecond;
}

void SetWallClock(std::optional<std::int64_t> utcTicks)
{
    // Set at engine time 2, the offset is the given value less 20,000,000 ticks, so at time 5
    // UtcTicks gives that value plus 30,000,000.
    clocks.wallClockAtZero = utcTicks.value_or(0) - EngineTicks();
    clocks.wallClockIsSet = utcTicks.has_value();
}

void Advance(double seconds)
{
    clocks.now = clocks.now + seconds;
    clocks.delta = static_cast<float>(seconds);
    ++clocks.frame;
}

void Reset()
{
    clocks.now = 0;
    clocks.delta = FirstDelta;
    clocks.frame = 0;
    clocks.wallClockIsSet = false;
}

} // namespace Quorvale::Engine::Time
