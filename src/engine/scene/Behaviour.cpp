/*
 * Raises a behaviour's hooks as its own flags and its object's activity change. Refresh compares
 * the state that is wanted with _running and acts on a difference, so it can be called again
 * without repeating a hook.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"

#include <utility>

namespace Quorvale::Engine {

void Behaviour::SetEnabled(bool enabled)
{
    _enabled = enabled;
    if (_object)
        Refresh();
}

void Behaviour::SetIdle(bool idle)
{
    if (std::exchange(_idle, idle) != idle && _running)
        SceneGraph::Instance().RefreshHooks(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    if (_destroyed || !_object->ActiveInHierarchy())
        return {};
    return Engine::StartRoutine(_routineScope, std::move(routine));
}

void Behaviour::Refresh()
{
    if (!_object->ActiveInHierarchy()) {
        StopAllRoutines();
    } else if (!_awake && !_destroyed) {
        _awake = true;
        Invoke(&Behaviour::Awake);
    }

    // Worked out after Awake, which may itself have changed the flags or the object.
    const bool shouldRun = _enabled && !_destroyed && _object->ActiveInHierarchy();
    if (shouldRun == _running)
        return;
    // Stored before any hook runs, so that a Refresh from within one sees the new state.
    _running = shouldRun;
    if (_running)
        SceneGraph::Instance().AddRunning(*this);
    else
        SceneGraph::Instance().RemoveRunning(*this);
    RunningChanged();
    Invoke(_running ? &Behaviour::OnEnable : &Behaviour::OnDisable);
}

void Behaviour::Destroy()
{
    // Set before Refresh, which makes a running behaviour get OnDisable ahead of OnDestroy; a
    // second call does nothing.
    if (std::exchange(_destroyed, true))
        return;
    Refresh();
    if (_awake)
        Invoke(&Behaviour::OnDestroy);
    StopAllRoutines();
    EndLife();
}

void Behaviour::Invoke(void (Behaviour::*hook)())
{
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Exception(error, _object->Path());
    }
}

} // namespace Quorvale::Engine
