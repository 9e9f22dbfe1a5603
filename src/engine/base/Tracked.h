#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Quorvale::Engine {

// Tells whether one particular life of a Tracked object is still going on. Safe to test from any thread.
class Life final {
public:
    Life() = default;

    bool IsAlive() const { return _counter && _counter->load(std::memory_order_acquire) == _number; }
    bool operator==(const Life&) const = default;

private:
    friend class Tracked;
    using Counter = std::atomic<std::uint32_t>;

    explicit Life(std::shared_ptr<const Counter> counter) : _counter(std::move(counter)), _number(_counter->load()) {}

    std::shared_ptr<const Counter> _counter;
    std::uint32_t _number = 0;
};

// The owner of handles, subscriptions, routines and posted tasks: they all end with its current life.
// Derive from it, or keep one as a member to give a group of them a shorter scope.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { EndLife(); }

    Life CurrentLife() const { return Life(_counter); }

    // The object itself stays usable and begins its next life, as a pooled one does.
    void EndLife() { _counter->fetch_add(1, std::memory_order_acq_rel); }

private:
    std::shared_ptr<Life::Counter> _counter = std::make_shared<Life::Counter>(0);
};

} // namespace Quorvale::Engine
