#pragma once

#include <memory>

namespace Quorvale {

class ObjectPool;

enum class PoolPhase { Menu, Game };

struct PoolPolicy {
    PoolPhase phase = PoolPhase::Game;
    int startCapacity = 1;
    int maxCapacity = 1;
};

// An object that PoolManager lends out. Its class also declares how it is pooled and how one is made:
//     static constexpr PoolPolicy Pooling{.startCapacity = 6, .maxCapacity = 7};
//     static std::shared_ptr<Chunk> CreatePooled();       // a plain object
//     static EntityGO* CreatePooled(EntityId key);        // a behaviour on a new scene object; null if there is none
// A class with a key has one pool for each value of it.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    // Only on the objects that a pool makes ahead of need.
    virtual void OnPoolInitialize() {}
    virtual void OnGetFromPool() {}
    virtual void OnPutToPool() {}
    // The kind's own way of ending its use; pools never call it.
    virtual void Dispose() {}

    bool IsCached() const { return _isCached; }

private:
    friend class ObjectPool;

    std::weak_ptr<ObjectPool> _pool;
    bool _isCached = false;
};

} // namespace Quorvale
