#pragma once

#include "engine/base/Tracked.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvale::Engine {

// One handler's place in an event.
struct Subscription {
    std::atomic<bool> connected = true;
    std::optional<Life> owner;

    bool IsActive() const { return connected.load(std::memory_order_acquire) && (!owner || owner->IsAlive()); }
};

// Keeps a handler subscribed until it is destroyed, replaced or disconnected. It may outlive the event.
class [[nodiscard]] Connection final {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<Subscription> subscription) : _subscription(std::move(subscription)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection() { Disconnect(); }

    void Disconnect();
    bool IsConnected() const;

private:
    std::weak_ptr<Subscription> _subscription;
};

// Several connections that end together: `_connections += event.Subscribe(...)`.
class Connections final {
public:
    void operator+=(Connection connection) { _connections.push_back(std::move(connection)); }
    void Clear() { _connections.clear(); }

private:
    std::vector<Connection> _connections;
};

} // namespace Quorvale::Engine
