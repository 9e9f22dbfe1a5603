#pragma once

#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace Quorvale::Engine {

// Owns every scene object and runs their hooks. Only the application and the scene classes use it.
class SceneGraph final {
public:
    static SceneGraph& Instance();

    void Update() { RunHook(&Behaviour::Update, Behaviour::UpdateHook); }
    void Animate() { RunHook(&Behaviour::Animate, Behaviour::AnimateHook); }
    void LateUpdate() { RunHook(&Behaviour::LateUpdate, Behaviour::LateUpdateHook); }

    void DestroySceneObjects() { DestroyRoots(false); }
    void DestroyAllObjects() { DestroyRoots(true); }
    // Carries out deferred destruction and frees what was destroyed. No game code may be on the stack.
    void EndFrame();

    void Retire(std::shared_ptr<const void> object) { _retired.push_back(std::move(object)); }

private:
    friend class Behaviour;
    friend class GameObject;

    void AddRunning(Behaviour& behaviour);
    void RemoveRunning(Behaviour& behaviour);
    // After the behaviour became idle or busy again.
    void RefreshHooks(Behaviour& behaviour);
    static std::uint8_t HooksNow(const Behaviour& behaviour);
    void CompactRunning();
    void RunHook(void (Behaviour::*hook)(), std::uint8_t flag);
    void DestroyRoots(bool persistentToo);

    std::vector<GameObject*> _roots;
    // Those that have a frame hook or Start, with gaps until the end of the frame.
    std::vector<Behaviour*> _running;
    static constexpr std::size_t NotRunning = static_cast<std::size_t>(-1); // the index of one with neither
    bool _hasGaps = false;
    // Beside each of _running, the hooks that it has and whether it has started, so that a pass reads no behaviour
    // that has nothing to do in it.
    static constexpr std::uint8_t Started = 8;
    std::vector<std::uint8_t> _runningHooks;
    std::vector<Handle<GameObject>> _doomed;
    std::vector<std::unique_ptr<GameObject>> _buried;
    std::vector<std::unique_ptr<Behaviour>> _buriedComponents;
    std::vector<std::shared_ptr<const void>> _retired;
};

} // namespace Quorvale::Engine
