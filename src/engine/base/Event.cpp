/*
 * Guards a list of subscriptions that is never changed once published: Add puts a new copy in its
 * place, so a raise can walk its snapshot without the lock while handlers subscribe or disconnect.
 */
#include "engine/base/Event.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Quorvale::Engine {

void EventBase::Clear()
{
    std::shared_ptr<const List> ended;
    {
        const std::scoped_lock lock(_mutex);
        ended = std::exchange(_list, nullptr);
        _subscribed.store(false, std::memory_order_release);
    }
    if (!ended)
        return;
    // A raise under way holds its own snapshot, so dropping the list isn't enough: the cleared
    // flags are what make it skip the handlers it hasn't reached.
    for (const auto& subscription : *ended)
        subscription->connected = false;
}

void EventBase::Add(std::shared_ptr<Subscription> subscription) const
{
    // Ended handlers are dropped here, and outside the lock: what they captured may subscribe as it is destroyed.
    std::shared_ptr<const List> previous;
    auto list = std::make_shared<List>();
    const std::scoped_lock lock(_mutex);
    if (_list) {
        list->reserve(_list->size() + 1);
        std::ranges::copy_if(*_list, std::back_inserter(*list), &Subscription::IsActive);
    }
    list->push_back(std::move(subscription));
    previous = std::exchange(_list, std::move(list));
    _subscribed.store(true, std::memory_order_release);
}

std::shared_ptr<const EventBase::List> EventBase::Snapshot() const
{
    const std::scoped_lock lock(_mutex);
    return _list;
}

} // namespace Quorvale::Engine
