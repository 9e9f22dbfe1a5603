/*
 * These actions tell a pool how to end, park and wake its objects. Plain ones are owned by the
 * pool's pointers, and a tracked one ends its life before it is let go. Behaviours belong to the
 * scene, so GoActions keeps a handle to each scene object under the behaviour's address, and its
 * other methods look there first.
 */
#include "core/pools/PoolActions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"

namespace Quorvale {

void NonGOActions::Destroyer(std::shared_ptr<IPoolable> object)
{
    // Close may pass an object that is still lent, whose life has not ended yet.
    Put(*object);
    if (_tracked)
        Engine::Retire(std::move(object));
}

void NonGOActions::Put(IPoolable& object)
{
    if (_tracked)
        dynamic_cast<Engine::Tracked&>(object).EndLife();
}

GoActions::GoActions(Factory factory, Engine::GameObject& container)
    : _factory(std::move(factory)), _container(container)
{
}

std::shared_ptr<IPoolable> GoActions::Creator()
{
    Engine::Behaviour* behaviour = _factory();
    if (!behaviour)
        return nullptr;
    Engine::GameObject& sceneObject = behaviour->GetGameObject();
    sceneObject.SetActive(false);
    sceneObject.SetParent(_container.Get());
    sceneObject.SetLocalPosition({0, 0});

    auto& object = dynamic_cast<IPoolable&>(*behaviour);
    _sceneObjects[&object] = sceneObject;
    // Points to the behaviour but owns nothing, so dropping the pool's pointer destroys nothing.
    return {std::shared_ptr<void>(), &object};
}

void GoActions::Destroyer(std::shared_ptr<IPoolable> object)
{
    // Looked up before the erase, which drops the handle.
    Engine::GameObject* sceneObject = SceneObjectOf(object.get());
    _sceneObjects.erase(object.get());
    if (sceneObject)
        sceneObject->DestroyImmediate();
}

void GoActions::Retire(std::shared_ptr<IPoolable> object)
{
    Engine::GameObject* sceneObject = SceneObjectOf(object.get());
    _sceneObjects.erase(object.get());
    if (sceneObject)
        sceneObject->Destroy();
}

void GoActions::Get(IPoolable& object)
{
    if (Engine::GameObject* sceneObject = SceneObjectOf(&object))
        sceneObject->SetActive(true);
}

void GoActions::Put(IPoolable& object)
{
    if (Engine::GameObject* sceneObject = SceneObjectOf(&object)) {
        sceneObject->SetActive(false);
        // Taken from the borrower's parent, so that it is not destroyed along with it.
        sceneObject->SetParent(_container.Get());
    }
    dynamic_cast<Engine::Behaviour&>(object).EndLife();
}

Engine::GameObject* GoActions::SceneObjectOf(const IPoolable* object) const
{
    const auto found = _sceneObjects.find(object);
    // Null for an unknown address as well as for a scene object that is gone; Exists relies on
    // both.
    return found != _sceneObjects.end() ? found->second.Get() : nullptr;
}

} // namespace Quorvale
