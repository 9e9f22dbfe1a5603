/*
 * An object is held either in the cache or in the map of lent ones, and by a local pointer while
 * it moves between them. Get takes the front of the cache or makes a new object, and Put follows
 * the object's weak pointer to its pool, whose TakeBack parks it at the back. The mutex guards
 * both containers, the factor and the closed flag. It is released before the pool hooks, Creator
 * and Destroyer run, so that these may use the pool themselves; Exists may run under it.
 */
#include "core/pools/ObjectPool.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <stdexcept>
#include <utility>

namespace Quorvale {

ObjectPool::ObjectPool(int startCapacity, int maxCapacity, std::unique_ptr<ObjectPoolActions> actions,
                       bool overflowEnabled)
    : _actions(std::move(actions)), _maxCapacity(maxCapacity), _overflowEnabled(overflowEnabled)
{
    if (maxCapacity < startCapacity)
        throw std::invalid_argument("Start capacity larger than maximum capacity");
    for (int i = 0; i < startCapacity; ++i) {
        auto object = _actions->Creator();
        // The pool starts with fewer objects, or none, when its actions can make no more.
        if (!object)
            break;
        object->OnPoolInitialize();
        object->_isCached = true;
        _cache.push_back({std::move(object), 0});
    }
}

std::shared_ptr<IPoolable> ObjectPool::Get()
{
    auto object = TakeCached();
    if (!object)
        object = _actions->Creator();
    if (!object)
        return nullptr;
    {
        const std::scoped_lock lock(_mutex);
        _lent[object.get()] = object;
        // Set at each lending: in the constructor no shared_ptr owns the pool yet, so
        // weak_from_this would give nothing.
        object->_pool = weak_from_this();
        object->_isCached = false;
    }
    _actions->Get(*object);
    object->OnGetFromPool();
    return object;
}

void ObjectPool::Put(IPoolable& object)
{
    if (const auto pool = object._pool.lock())
        pool->TakeBack(object);
}

void ObjectPool::Clear()
{
    std::unique_lock lock(_mutex);
    // Emptied under the lock and destroyed outside it, since a destroyer that came back to this
    // pool would deadlock.
    auto cache = std::exchange(_cache, {});
    lock.unlock();
    for (Cached& cached : cache)
        _actions->Destroyer(std::move(cached.object));
}

void ObjectPool::Close()
{
    std::unique_lock lock(_mutex);
    _closed = true;
    // Changed under the same lock as the flag: a borrower's later Put finds no entry, so the
    // object is not destroyed twice.
    auto lent = std::exchange(_lent, {});
    lock.unlock();
    Clear();
    for (auto& [address, object] : lent)
        _actions->Destroyer(std::move(object));
}

void ObjectPool::ResizePoolByFactor(int factor)
{
    const std::scoped_lock lock(_mutex);
    _factor = factor;
}

int ObjectPool::Count() const
{
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(_cache.size());
}

int ObjectPool::UsedObjects() const
{
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(_lent.size());
}

std::shared_ptr<IPoolable> ObjectPool::TakeCached()
{
    const std::scoped_lock lock(_mutex);
    while (!_cache.empty() && !_actions->Exists(_cache.front().object.get()))
        _cache.pop_front();
    // Looking at the front is enough, as ready frames never fall towards the back. An object
    // returned in frame 41 is ready in 42: a Get in 41 makes a new one, a Get in 42 may take it.
    if (_cache.empty() || _cache.front().readyFrame > Engine::Time::FrameCount())
        return nullptr;
    auto object = std::move(_cache.front().object);
    _cache.pop_front();
    return object;
}

void ObjectPool::TakeBack(IPoolable& object)
{
    std::unique_lock lock(_mutex);
    // Taking the entry out decides which return counts: a second one finds none and leaves.
    auto entry = _lent.extract(&object);
    if (!entry)
        return;
    const bool closed = _closed;
    // With a maximum of 10 and a factor of 2, an object that finds 20 cached is destroyed.
    const bool full = !_overflowEnabled && std::ssize(_cache) >= _maxCapacity * _factor;
    object._isCached = true;
    lock.unlock();

    object.OnPutToPool();
    _actions->Put(object);
    if (!_actions->Exists(&object))
        return;
    // Reached only by objects lent after Close, since a closed pool still answers Get.
    if (closed) {
        _actions->Retire(std::move(entry.mapped()));
        return;
    }
    if (full) {
        Log::Info("Object {} removed from pool due to max size overflow", typeid(object).name());
        _actions->Destroyer(std::move(entry.mapped()));
        return;
    }
    lock.lock();
    // Lent again from the next frame, not at once: handles to it must first have been seen to go stale.
    _cache.push_back({std::move(entry.mapped()), _actions->AllowsReuseAtOnce() ? 0 : Engine::Time::FrameCount() + 1});
}

} // namespace Quorvale
