#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quorvale {

// Several timings of one task, in milliseconds.
class PerformanceCpuThreadResult final {
public:
    explicit PerformanceCpuThreadResult(std::vector<std::int64_t> durations);

    std::span<const std::int64_t> Durations() const { return _durations; }
    // The mean and the standard deviation.
    float Mid() const { return _mid; }
    float Sko() const { return _sko; }

    std::string ToString() const;

private:
    float CalculateMid() const;
    float CalculateSko(float mid) const;

    std::vector<std::int64_t> _durations;
    float _mid;
    float _sko;
};

} // namespace Quorvale
