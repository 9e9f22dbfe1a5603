#pragma once

#include "core/IPoolable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Quorvale {

// How the objects of one pool are made, readied, parked and destroyed.
class ObjectPoolActions {
public:
    virtual ~ObjectPoolActions() = default;

    // Null when there is no such kind of object.
    virtual std::shared_ptr<IPoolable> Creator() = 0;
    virtual void Destroyer(std::shared_ptr<IPoolable> object) = 0;
    // For one that comes back after its pool has ended: a scene object goes at the end of the frame, since the caller
    // may still be inside it.
    virtual void Retire(std::shared_ptr<IPoolable> object) { Destroyer(std::move(object)); }
    virtual void Get(IPoolable&) {}
    virtual void Put(IPoolable&) {}
    // False once something else has destroyed the object, which must then not be touched.
    virtual bool Exists(const IPoolable*) const { return true; }
    // Whether an object that came back may be used by others within the same frame.
    virtual bool AllowsReuseAtOnce() const = 0;
};

// A first-in, first-out cache of reusable objects, which also keeps alive those it has lent out. Any thread, as far
// as its actions allow.
class ObjectPool final : public std::enable_shared_from_this<ObjectPool> {
public:
    // Without overflow, an object that comes back to a full cache is destroyed.
    ObjectPool(int startCapacity, int maxCapacity, std::unique_ptr<ObjectPoolActions> actions, bool overflowEnabled);

    // A new object when none is cached; null only if the actions can make none.
    std::shared_ptr<IPoolable> Get();
    // Gives the object back to the pool it came from. A second return does nothing.
    static void Put(IPoolable& object);

    // Destroys the cached objects.
    void Clear();
    // Destroys all objects, lent or not, and from now on whatever comes back. Those lent out are destroyed too, where
    // they could be left to their borrowers, so that nothing made for one phase outlives it.
    void Close();
    void ResizePoolByFactor(int factor);

    int Count() const;
    int UsedObjects() const;

private:
    struct Cached {
        std::shared_ptr<IPoolable> object;
        std::int64_t readyFrame;
    };

    std::shared_ptr<IPoolable> TakeCached();
    void TakeBack(IPoolable& object);

    const std::unique_ptr<ObjectPoolActions> _actions;
    const int _maxCapacity;
    const bool _overflowEnabled;
    mutable std::mutex _mutex;
    std::deque<Cached> _cache;
    std::unordered_map<IPoolable*, std::shared_ptr<IPoolable>> _lent;
    int _factor = 1;
    bool _closed = false;
};

} // namespace Quorvale
