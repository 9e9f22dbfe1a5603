#pragma once

#include <cstdint>
#include <optional>

namespace Quorvale::Engine::Time {

// Calendar times count ticks of 100 ns since the start of year 1.
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

// Engine time in seconds, and the length of the last frame (never 0). Both are fixed within a frame. Main thread.
float Now();
double PreciseNow();
float Delta();
// Any thread.
std::int64_t FrameCount();

// Whether this much engine time has gone by since `since`, a reading of PreciseNow. The clock is a sum of frame
// lengths, which lands a rounding error to either side of a whole number of frames by an amount that depends on how
// long the clock has run: a wait that ends on a frame is over on that frame, whenever it began. Main thread.
bool HasPassed(double since, double seconds);

// Any thread.
std::int64_t UtcTicks();
std::int64_t LocalTicks();

// Sets the calendar, which from then on follows engine time, with local time equal to UTC.
// Without a value the system's clock counts again.
void SetWallClock(std::optional<std::int64_t> utcTicks);

// For the application, which alone moves time on.
void Advance(double seconds);
void Reset();

} // namespace Quorvale::Engine::Time
