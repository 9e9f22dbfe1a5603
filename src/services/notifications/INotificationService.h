#pragma once

#include <cstdint>
#include <string>

namespace Quorvale {

struct Notification {
    std::string title;
    std::string message;
    bool silent = false;
};

// What the game needs of a device's local notifications. Main thread.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    // The delay is in ticks of 100 ns.
    virtual void Schedule(std::int64_t delay, Notification notification) = 0;
    virtual void CancelAll() = 0;
    // Takes away those on display.
    virtual void ClearShown() = 0;
};

} // namespace Quorvale
