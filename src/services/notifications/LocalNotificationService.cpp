/*
 * Holds scheduled notifications in memory and shows each as a toast once its time has come.
 * Schedule stores the due time, Update checks it every frame, and the toast is created when first
 * needed.
 */
#include "services/notifications/LocalNotificationService.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

LocalNotificationService& LocalNotificationService::Instance()
{
    return DontDestroyOnLoadManager::Single<LocalNotificationService>("Notifications");
}

void LocalNotificationService::Schedule(std::int64_t delay, Notification notification)
{
    // The due time is absolute: a delay of 10 seconds adds 100,000,000 ticks to the present UTC
    // time.
    if (delay > 0)
        _pending.push_back({Engine::Time::UtcTicks() + delay, std::move(notification)});
}

void LocalNotificationService::ClearShown()
{
    // Touches only the toast; entries still pending stay scheduled.
    if (_toast)
        _toast->Clear();
}

void LocalNotificationService::Update()
{
    // The predicate also does the showing: erase_if calls it once per entry, and returning true
    // removes the entry, so none is shown twice.
    std::erase_if(_pending, [this](const Entry& entry) {
        if (entry.due > Engine::Time::UtcTicks())
            return false;
        if (!_toast)
            _toast = &Toast::Create(GetGameObject());
        _toast->Show({"Ui/IconBook", Main::Instance().GetLocalizationController().GetDescription(UIText::QuestJournal),
                      entry.notification.title});
        return true;
    });
}

} // namespace Quorvale
