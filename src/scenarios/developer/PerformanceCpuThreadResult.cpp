/*
 * Sums up a list of measured durations by their mean and their standard deviation, both worked out
 * once at construction.
 */
#include "scenarios/developer/PerformanceCpuThreadResult.h"

#include <cmath>
#include <fmt/core.h>
#include <numeric>

namespace Quorvale {

// Members are initialised in the order of their declaration, so the class must declare _durations,
// _mid and _sko in that order.
PerformanceCpuThreadResult::PerformanceCpuThreadResult(std::vector<std::int64_t> durations)
    : _durations(std::move(durations)), _mid(CalculateMid()), _sko(CalculateSko(_mid))
{
}

std::string PerformanceCpuThreadResult::ToString() const
{
    return fmt::format("PerformanceCpuThreadResult: points = {}, Mid = {:.1f}, Sko = {:.1f}", _durations.size(), _mid,
                       _sko);
}

float PerformanceCpuThreadResult::CalculateMid() const
{
    return static_cast<float>(std::reduce(_durations.begin(), _durations.end())) /
           static_cast<float>(_durations.size());
}

// Divides by the number of points, not by one less: 10, 20 and 30 give a mean of 20 and a
// deviation of about 8.2. With no points both are NaN.
float PerformanceCpuThreadResult::CalculateSko(float mid) const
{
    float sum = 0;
    for (const std::int64_t duration : _durations) {
        const float deviation = static_cast<float>(duration) - mid;
        sum += deviation * deviation;
    }
    return std::sqrt(sum / static_cast<float>(_durations.size()));
}

} // namespace Quorvale
