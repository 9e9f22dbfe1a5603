#pragma once

#include <cstdint>

namespace Quorvale {

class INotificationService;

// Reminds the player that a new quest is waiting.
class NotificationManager final {
public:
    // `firstOfRun` clears the reminders that an earlier run of the game left on display.
    NotificationManager(INotificationService& service, bool firstOfRun);

    // For a calendar time in UTC.
    void ScheduleNotification(std::int64_t ticksToFire);
    void ResetScheduledNotifications();

private:
    INotificationService& _service;
};

} // namespace Quorvale
