#pragma once

#include "core/IPoolable.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/PoolActions.h"
#include "engine/scene/Behaviour.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

namespace Quorvale {

// Owns every pool; see IPoolable for what a pooled class declares. Pools are made on first use and last for their
// phase: its end destroys their objects, lent or not, and outside it whatever comes back is destroyed.
// Behaviours and Tracked objects are had and returned on the main thread, other objects on any.
class PoolManager final : public Engine::Behaviour {
public:
    void InitializeMenu() { SetPhase(PoolPhase::Menu, true); }
    void ClearMenu() { SetPhase(PoolPhase::Menu, false); }
    void InitializeGame() { SetPhase(PoolPhase::Game, true); }
    void ClearGame() { SetPhase(PoolPhase::Game, false); }

    // Null only when the class can make nothing for the key.
    template <class T, class... Key>
    T* Get(Key... key)
    {
        return static_cast<T*>(Pool<T>(key...)->Get().get());
    }

    // Ends the life of a Tracked object, and parks a behaviour's object. A second return does nothing.
    void Put(IPoolable& object);

    // For a plain object that travels in tasks: it goes back by itself, and stays valid even if its pool ends first.
    template <class T>
    std::shared_ptr<T> Borrow()
    {
        auto object = Pool<T>()->Get();
        return {static_cast<T*>(object.get()), [object](T* borrowed) { ObjectPool::Put(*borrowed); }};
    }

    // Asking for a pool makes its first objects.
    template <class T, class... Key>
    std::shared_ptr<ObjectPool> Pool(Key... key)
    {
        const PoolId id = IdOf<T>(key...);
        if (auto pool = Find(id))
            return pool;
        if constexpr (std::derived_from<T, Engine::Behaviour>)
            return Add(id, T::Pooling, SceneActions([key...] { return T::CreatePooled(key...); }));
        else
            return Add(
                id, T::Pooling,
                std::make_unique<NonGOActions>([key...]() -> std::shared_ptr<T> { return T::CreatePooled(key...); },
                                               std::derived_from<T, Engine::Tracked>));
    }

    template <class T, class... Key>
    bool HasPool(Key... key) const
    {
        return Find(IdOf<T>(key...)) != nullptr;
    }

    // Over all keys of the class.
    template <class T>
    int UsedObjects() const
    {
        return UsedObjects(typeid(T));
    }

    static std::string ShowSize(std::string_view name, const ObjectPool& pool);

private:
    using PoolId = std::pair<std::type_index, int>;

    struct Entry {
        PoolPhase phase;
        std::shared_ptr<ObjectPool> pool;
    };

    template <class T, class... Key>
    static PoolId IdOf(Key... key)
    {
        return {typeid(T), (static_cast<int>(key) + ... + 0)};
    }

    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<ObjectPool> Find(const PoolId& id) const;
    std::shared_ptr<ObjectPool> Add(const PoolId& id, PoolPolicy policy, std::unique_ptr<ObjectPoolActions> actions);
    std::unique_ptr<ObjectPoolActions> SceneActions(GoActions::Factory factory);
    int UsedObjects(std::type_index type) const;
    void SetPhase(PoolPhase phase, bool active);

    mutable std::mutex _mutex;
    std::map<PoolId, Entry> _pools;
    std::map<PoolPhase, bool> _phaseIsActive;
};

} // namespace Quorvale
