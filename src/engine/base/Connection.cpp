/*
 * Ends a subscription through a weak pointer: the connection doesn't own the entry, so
 * disconnecting only clears its flag, and does nothing once the entry is gone.
 */
#include "engine/base/Connection.h"

namespace Quorvale::Engine {

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        Disconnect();
        _subscription = std::move(other._subscription);
    }
    return *this;
}

void Connection::Disconnect()
{
    if (const auto subscription = _subscription.lock())
        subscription->connected = false;
    _subscription.reset();
}

bool Connection::IsConnected() const
{
    const auto subscription = _subscription.lock();
    return subscription && subscription->IsActive();
}

} // namespace Quorvale::Engine
