/*
 * Describes a device by a few plain facts and derives performance grades from them; the facts can
 * be passed in, so a device other than the running one can be graded.
 */
#pragma once

#include <string>

namespace Quorvale {

// Ordered from worst to best, because the total is found by comparing the values.
enum class DevicePerformance { Undefined, ExtraLow, Low, Medium, High };

struct DeviceFacts {
    std::string model;
    int graphicsMegabytes = 0;
    int systemMegabytes = 0;
    int processorCount = 0;

    static DeviceFacts OfThisDevice();
};

class DeviceAnalyzer final {
public:
    explicit DeviceAnalyzer(DeviceFacts facts = DeviceFacts::OfThisDevice());

    DevicePerformance GraphicsPerformance() const;
    DevicePerformance MemoryPerformance() const;
    DevicePerformance ProcessorPerformance() const;
    // The lowest of the three.
    DevicePerformance TotalPerformance() const;

    int SystemMemorySize() const { return _facts.systemMegabytes; }
    bool DeviceWithUnsafeZone() const { return false; }

private:
    DeviceFacts _facts;
    // Set only in the constructor, on a model match; the memory grade ignores it.
    bool _knownToBeFast = false;
};

} // namespace Quorvale
