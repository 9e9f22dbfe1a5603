/*
 * Pools are kept by class and key, each tied to a phase that is either active or not. Find and Add
 * serve the templates of the header, while Put needs no lookup, as an object knows its own pool.
 * The mutex guards the two maps, and pools are filled and closed outside it, because their objects
 * may ask for other pools.
 */
#include "core/pools/PoolManager.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/threads/ThreadProcessor.h"

#include <fmt/core.h>
#include <vector>

namespace Quorvale {

void PoolManager::Put(IPoolable& object)
{
    // A pool that ends before the task runs still takes the object back, and destroys it.
    const auto* behaviour = dynamic_cast<Engine::Behaviour*>(&object);
    // The behaviour is the task's owner: if its life ends before the task runs, the task is
    // skipped and the captured reference is not used.
    if (behaviour && !ThreadProcessor::IsMainThread())
        ThreadProcessor::Instance().AddTask(*behaviour, [&object] { ObjectPool::Put(object); }, Priority::MainThread);
    else
        ObjectPool::Put(object);
}

std::string PoolManager::ShowSize(std::string_view name, const ObjectPool& pool)
{
    return fmt::format("{} size - {}", name, pool.Count());
}

void PoolManager::Awake()
{
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
}

void PoolManager::OnDestroy()
{
    ClearMenu();
    ClearGame();
}

std::shared_ptr<ObjectPool> PoolManager::Find(const PoolId& id) const
{
    const std::scoped_lock lock(_mutex);
    const auto found = _pools.find(id);
    return found != _pools.end() ? found->second.pool : nullptr;
}

std::shared_ptr<ObjectPool> PoolManager::Add(const PoolId& id, PoolPolicy policy,
                                             std::unique_ptr<ObjectPoolActions> actions)
{
    std::unique_lock lock(_mutex);
    // A phase that was never set reads as false, so it counts as ended.
    const bool active = _phaseIsActive[policy.phase];
    lock.unlock(); // the first objects may need pooled parts of their own

    // Overflow is on, so the maximum only has to be no less than the start capacity; a full cache
    // destroys nothing.
    auto pool =
        std::make_shared<ObjectPool>(active ? policy.startCapacity : 0, policy.maxCapacity, std::move(actions), true);
    if (!active)
        pool->Close();
    lock.lock();
    // If another caller added the id while the lock was open, that pool stays and both get it.
    return _pools.try_emplace(id, Entry{policy.phase, std::move(pool)}).first->second.pool;
}

std::unique_ptr<ObjectPoolActions> PoolManager::SceneActions(GoActions::Factory factory)
{
    return std::make_unique<GoActions>(std::move(factory), GetGameObject());
}

int PoolManager::UsedObjects(std::type_index type) const
{
    const std::scoped_lock lock(_mutex);
    int used = 0;
    // Takes a pool's lock inside the manager's; taking them the other way round elsewhere could
    // deadlock.
    for (const auto& [id, entry] : _pools)
        used += id.first == type ? entry.pool->UsedObjects() : 0;
    return used;
}

void PoolManager::SetPhase(PoolPhase phase, bool active)
{
    std::vector<std::shared_ptr<ObjectPool>> ended;
    {
        const std::scoped_lock lock(_mutex);
        _phaseIsActive[phase] = active;
        // Starting a phase also drops its pools: those made while it was inactive are closed, and
        // the next request must build open ones.
        std::erase_if(_pools, [&](const auto& pool) {
            if (pool.second.phase == phase)
                ended.push_back(pool.second.pool);
            return pool.second.phase == phase;
        });
    }
    for (const auto& pool : ended)
        pool->Close();
}

} // namespace Quorvale
