#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <utility>

namespace Quorvale::Engine {

SceneGraph& SceneGraph::Instance()
{
    static SceneGraph graph;
    return graph;
}

void SceneGraph::EndFrame()
{
    // Each round may doom or retire more.
    do {
        for (const auto& doomed : std::exchange(_doomed, {})) {
            if (doomed)
                doomed->DestroyImmediate();
        }
        Routines::Sweep();
        std::exchange(_retired, {}).clear();
        std::exchange(_buriedComponents, {}).clear();
        std::exchange(_buried, {}).clear();
    } while (!_doomed.empty() || !_retired.empty() || !_buried.empty());
    CompactRunning();
}

void SceneGraph::AddRunning(Behaviour& behaviour)
{
    behaviour._runningIndex = _running.size();
    _running.push_back(&behaviour);
}

void SceneGraph::RemoveRunning(Behaviour& behaviour)
{
    _running[behaviour._runningIndex] = nullptr;
}

void SceneGraph::CompactRunning()
{
    if (std::erase(_running, nullptr) == 0)
        return;
    for (std::size_t i = 0; i < _running.size(); ++i)
        _running[i]->_runningIndex = i;
}

void SceneGraph::RunHook(void (Behaviour::*hook)())
{
    // A behaviour enabled during the pass waits for the next one.
    for (std::size_t i = 0, count = _running.size(); i < count; ++i) {
        if (_running[i] && !std::exchange(_running[i]->_started, true))
            _running[i]->Invoke(&Behaviour::Start);
        if (_running[i])
            _running[i]->Invoke(hook);
    }
}

void SceneGraph::DestroyRoots(bool persistentToo)
{
    const auto isDoomed = [&](const GameObject* root) {
        return !root->_destroyed && (persistentToo || !root->_persistent);
    };
    // Newest first: what was made later may lean on what was there before.
    for (auto root = std::find_if(_roots.rbegin(), _roots.rend(), isDoomed); root != _roots.rend();
         root = std::find_if(_roots.rbegin(), _roots.rend(), isDoomed))
        (*root)->DestroyImmediate();
}

} // namespace Quorvale::Engine
