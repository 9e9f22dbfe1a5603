#pragma once

#include "engine/scene/Behaviour.h"
#include "services/notifications/INotificationService.h"

#include <vector>

namespace Quorvale {

class Toast;

// Stands in for a device's notifications with a toast. Nothing fires while the game is closed.
class LocalNotificationService final : public Engine::Behaviour, public INotificationService {
public:
    struct Entry {
        std::int64_t due = 0; // UTC
        Notification notification;
    };

    // Made on first use; it survives scene loads.
    static LocalNotificationService& Instance();

    // A delay of 0 or less is dropped.
    void Schedule(std::int64_t delay, Notification notification) override;
    void CancelAll() override { _pending.clear(); }
    void ClearShown() override;

    const std::vector<Entry>& Pending() const { return _pending; }

private:
    void Update() override;

    std::vector<Entry> _pending;
    Toast* _toast = nullptr;
};

} // namespace Quorvale
