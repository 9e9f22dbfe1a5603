#pragma once

#include "engine/scene/GameObject.h"

namespace Quorvale {

// The game's objects that survive scene loads, so that a restart of the whole game can be rid of them.
namespace DontDestroyOnLoadManager {

void DontDestroyOnLoad(Engine::GameObject& object);
// Newest first.
void DestroyAll();

// The one behaviour of its class, on such an object; made on first use.
template <class T>
T& Single(const char* name)
{
    static Engine::Handle<T> instance;
    if (!instance) {
        auto& object = Engine::GameObject::Create(name);
        DontDestroyOnLoad(object);
        instance = object.AddComponent<T>();
    }
    return *instance;
}

} // namespace DontDestroyOnLoadManager
} // namespace Quorvale
