/*
 * Keeps a process-wide list of handles to the surviving objects.
 */
#include "core/DontDestroyOnLoadManager.h"

#include "engine/scene/GameObject.h"

#include <vector>

namespace Quorvale::DontDestroyOnLoadManager {
namespace {

std::vector<Engine::Handle<Engine::GameObject>> objects;

} // namespace

void DontDestroyOnLoad(Engine::GameObject& object)
{
    // Drops handles whose objects are gone, so the list does not grow with dead entries.
    std::erase(objects, nullptr);
    object.KeepAcrossScenes();
    objects.emplace_back(object);
}

void DestroyAll()
{
    while (!objects.empty()) {
        Engine::GameObject* object = objects.back().Get();
        // Removed before it is destroyed, so the list is already consistent if destruction changes
        // it.
        objects.pop_back();
        if (object)
            object->DestroyImmediate();
    }
}

} // namespace Quorvale::DontDestroyOnLoadManager
