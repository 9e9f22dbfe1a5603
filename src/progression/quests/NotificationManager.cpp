/*
 * Turns the calendar times of coming quests into delays for the notification service, all with the
 * same localized title.
 */
#include "progression/quests/NotificationManager.h"

#include "core/Main.h"
#include "engine/base/Time.h"
#include "services/notifications/INotificationService.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

NotificationManager::NotificationManager(INotificationService& service, bool firstOfRun) : _service(service)
{
    if (firstOfRun)
        _service.ClearShown();
}

void NotificationManager::ScheduleNotification(std::int64_t ticksToFire)
{
    Notification reminder;
    reminder.title = Main::Instance().GetLocalizationController().GetDescription(UIText::ReceivedNewQuest);
    // The service takes a delay, not a time: a quest due in two hours is passed as two hours'
    // worth of ticks.
    _service.Schedule(ticksToFire - Engine::Time::UtcTicks(), std::move(reminder));
}

void NotificationManager::ResetScheduledNotifications()
{
    _service.CancelAll();
}

} // namespace Quorvale
