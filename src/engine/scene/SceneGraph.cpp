/*
 * Runs the behaviours' hooks frame by frame and frees destroyed objects in batches. A running
 * behaviour holds one slot in two parallel vectors, which a hook pass walks by index. Removal only
 * blanks the slot, so indices hold during a pass, and the end of the frame closes the gaps.
 */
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
        // The list is moved out first, since hooks run here may doom more objects. A handle is
        // empty when its object already went, say with its parent.
        for (const auto& doomed : std::exchange(_doomed, {})) {
            if (doomed)
                doomed->DestroyImmediate();
        }
        // Comes before the clearing below, so that destructors of routine locals run while objects
        // buried in this round still have their memory.
        Routines::Sweep();
        std::exchange(_retired, {}).clear();
        std::exchange(_buriedComponents, {}).clear();
        std::exchange(_buried, {}).clear();
    } while (!_doomed.empty() || !_retired.empty() || !_buried.empty());
    CompactRunning();
}

void SceneGraph::AddRunning(Behaviour& behaviour)
{
    if (!(behaviour._hooks & Behaviour::AllHooks)) {
        behaviour._runningIndex = NotRunning;
        return;
    }
    behaviour._runningIndex = _running.size();
    _running.push_back(&behaviour);
    // A behaviour that has started before enters with the bit set, so Start does not run again.
    _runningHooks.push_back(HooksNow(behaviour) | (behaviour._started ? Started : 0));
}

void SceneGraph::RefreshHooks(Behaviour& behaviour)
{
    if (behaviour._runningIndex == NotRunning)
        return;
    std::uint8_t& hooks = _runningHooks[behaviour._runningIndex];
    hooks = HooksNow(behaviour) | (hooks & Started);
}

std::uint8_t SceneGraph::HooksNow(const Behaviour& behaviour)
{
    constexpr std::uint8_t FrameHooks = Behaviour::UpdateHook | Behaviour::AnimateHook | Behaviour::LateUpdateHook;
    return behaviour._idle ? behaviour._hooks & ~FrameHooks : behaviour._hooks;
}

void SceneGraph::RemoveRunning(Behaviour& behaviour)
{
    if (behaviour._runningIndex == NotRunning)
        return;
    _running[behaviour._runningIndex] = nullptr;
    // With only this bit left, RunHook skips its Start branch, which would dereference the null
    // slot.
    _runningHooks[behaviour._runningIndex] = Started;
    _hasGaps = true;
}

void SceneGraph::CompactRunning()
{
    if (!std::exchange(_hasGaps, false))
        return;
    std::size_t kept = 0;
    // From [a, null, b], b moves from slot 2 to slot 1, its index follows, and the size becomes 2.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        if (!_running[i])
            continue;
        // Up to the first gap, every behaviour is where it was.
        if (kept != i) {
            _running[kept] = _running[i];
            _runningHooks[kept] = _runningHooks[i];
            _running[kept]->_runningIndex = kept;
        }
        ++kept;
    }
    _running.resize(kept);
    _runningHooks.resize(kept);
}

void SceneGraph::RunHook(void (Behaviour::*hook)(), std::uint8_t flag)
{
    // A behaviour enabled during the pass waits for the next one.
    for (std::size_t i = 0, count = _running.size(); i < count; ++i) {
        if (!(_runningHooks[i] & Started)) {
            _runningHooks[i] |= Started;
            if (!std::exchange(_running[i]->_started, true))
                _running[i]->Invoke(&Behaviour::Start);
        }
        // The slot is read again because Start may just have removed the behaviour.
        if ((_runningHooks[i] & flag) && _running[i])
            _running[i]->Invoke(hook);
    }
}

// Searches afresh after each destruction, since the hooks it runs may change the roots and
// invalidate iterators.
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
