#pragma once

#include "engine/base/Connection.h"
#include "engine/base/Tracked.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quorvale::Engine {

// The part of an event that does not depend on its arguments: a copy-on-write list of subscriptions.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    ~EventBase() { Clear(); }

    // Ends every subscription.
    void Clear();

protected:
    using List = std::vector<std::shared_ptr<Subscription>>;

    void Add(std::shared_ptr<Subscription> subscription) const;
    std::shared_ptr<const List> Snapshot() const;
    // Without the lock, for the many events that are raised in every frame and that nothing ever heard.
    bool NeverSubscribed() const { return !_subscribed.load(std::memory_order_acquire); }

private:
    mutable std::mutex _mutex;
    mutable std::shared_ptr<const List> _list;
    mutable std::atomic<bool> _subscribed = false; // since the last Clear
};

// Handlers run on the raising thread in the order they subscribed. One added during a raise waits for the next; one
// removed during a raise is skipped; and a handler may destroy the event itself. Any thread may subscribe.
template <class... Args>
class Event final : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Connection Subscribe(Handler handler) const
    {
        auto slot = std::make_shared<Slot>(std::move(handler));
        Add(slot);
        return Connection(std::move(slot));
    }

    // The subscription lasts for the owner's current life.
    void Subscribe(const Tracked& owner, Handler handler) const
    {
        auto slot = std::make_shared<Slot>(std::move(handler));
        slot->owner = owner.CurrentLife();
        Add(std::move(slot));
    }

    void Raise(Args... args) const
    {
        if (NeverSubscribed())
            return;
        const auto list = Snapshot();
        if (!list)
            return;
        for (const auto& subscription : *list) {
            if (subscription->IsActive())
                static_cast<const Slot&>(*subscription).handler(args...);
        }
    }

    // A raise for later, such as a posted task: it reaches the handlers subscribed now that are still subscribed then.
    std::function<void()> Deferred(Args... args) const
    {
        return [list = Snapshot(), args...] {
            if (!list)
                return;
            for (const auto& subscription : *list) {
                if (subscription->IsActive())
                    static_cast<const Slot&>(*subscription).handler(args...);
            }
        };
    }

private:
    struct Slot final : Subscription {
        explicit Slot(Handler function) : handler(std::move(function)) {}
        Handler handler;
    };
};

} // namespace Quorvale::Engine
