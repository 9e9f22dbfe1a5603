#pragma once

#include "engine/base/Tracked.h"
#include "engine/scene/Routine.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Quorvale::Engine {

class GameObject;

// A component of a scene object, which owns it. Main thread only. The object is not known in the constructor:
// set up in Awake. What a hook throws is logged, and the frame goes on.
class Behaviour : public Tracked {
public:
    virtual ~Behaviour() = default;

    GameObject& GetGameObject() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _running; }

    // The routine ends when the object is deactivated or destroyed; on an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { _routineScope.EndLife(); }

protected:
    // While idle, the frame's passes leave the behaviour's Update, Animate and LateUpdate out, until it is not: for one
    // that waits, in every frame, for something that rarely comes. Start still runs.
    void SetIdle(bool idle);

    // Once, inside the call that first makes the object active (AddComponent, if it already is).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first of the three frame hooks.
    virtual void Start() {}
    // A frame runs every Update, then the routines, then every Animate, then every LateUpdate, each in the order in
    // which the behaviours were enabled.
    virtual void Update() {}
    virtual void Animate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Only after an Awake. Handles still work here; the memory is freed at the end of the frame.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneGraph;

    // The frame hooks and Start, as flags.
    enum Hook : std::uint8_t { UpdateHook = 1, AnimateHook = 2, LateUpdateHook = 4, StartHook = 16, AllHooks = 23 };

    // The frame hooks and Start that T has of its own. One that it leaves as this class's does nothing, and the scene
    // graph calls it not; one that cannot be told from here (T declares it out of reach) counts as T's. A behaviour
    // with none of them, as a renderer, is never read by a frame's passes.
    template <class T>
    static constexpr std::uint8_t HooksOf()
    {
        using Plain = void (Behaviour::*)();
        std::uint8_t hooks = 0;
        if constexpr (!requires {
                          { &T::Start } -> std::same_as<Plain>;
                      })
            hooks |= StartHook;
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<Plain>;
                      })
            hooks |= UpdateHook;
        if constexpr (!requires {
                          { &T::Animate } -> std::same_as<Plain>;
                      })
            hooks |= AnimateHook;
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<Plain>;
                      })
            hooks |= LateUpdateHook;
        return hooks;
    }

    // For the engine's own kinds of behaviour, as soon as IsActiveAndEnabled changes, before OnEnable or OnDisable.
    virtual void RunningChanged() {}

    // Raises the hooks that the object's and the behaviour's flags now call for.
    void Refresh();
    void Destroy();
    void Invoke(void (Behaviour::*hook)());

    GameObject* _object = nullptr;
    Tracked _routineScope;
    std::size_t _runningIndex = 0;
    std::uint8_t _hooks = AllHooks;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _running = false;
    bool _destroyed = false;
    bool _idle = false;
};

} // namespace Quorvale::Engine
