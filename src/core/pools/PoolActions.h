#pragma once

#include "core/pools/ObjectPool.h"
#include "engine/base/Handle.h"

#include <functional>
#include <unordered_map>

namespace Quorvale {

namespace Engine {
class Behaviour;
class GameObject;
} // namespace Engine

// For plain objects. One that is Tracked ends its life as it comes back, and is neither lent again nor freed before
// the next frame.
class NonGOActions final : public ObjectPoolActions {
public:
    using Factory = std::function<std::shared_ptr<IPoolable>()>;

    NonGOActions(Factory factory, bool tracked) : _factory(std::move(factory)), _tracked(tracked) {}

    std::shared_ptr<IPoolable> Creator() override { return _factory(); }
    void Destroyer(std::shared_ptr<IPoolable> object) override;
    void Put(IPoolable& object) override;
    bool AllowsReuseAtOnce() const override { return !_tracked; }

private:
    Factory _factory;
    bool _tracked;
};

// For behaviours, on the main thread. Their objects wait inactive under a container, and are active while lent.
// The scene owns them, so a borrower's window may take one with it when it is destroyed.
class GoActions final : public ObjectPoolActions {
public:
    using Factory = std::function<Engine::Behaviour*()>;

    GoActions(Factory factory, Engine::GameObject& container);

    std::shared_ptr<IPoolable> Creator() override;
    void Destroyer(std::shared_ptr<IPoolable> object) override;
    void Retire(std::shared_ptr<IPoolable> object) override;
    void Get(IPoolable& object) override;
    void Put(IPoolable& object) override;
    bool Exists(const IPoolable* object) const override { return SceneObjectOf(object) != nullptr; }
    bool AllowsReuseAtOnce() const override { return false; }

private:
    Engine::GameObject* SceneObjectOf(const IPoolable* object) const;

    Factory _factory;
    Engine::Handle<Engine::GameObject> _container;
    std::unordered_map<const IPoolable*, Engine::Handle<Engine::GameObject>> _sceneObjects;
};

} // namespace Quorvale
