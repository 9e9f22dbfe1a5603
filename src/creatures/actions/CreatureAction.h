#pragma once

#include "engine/base/Tracked.h"

#include <cstdint>
#include <memory>
#include <typeindex>

namespace Quorvale {

class LivingCreature;
struct MovementUpdateData;

enum class TickResult : std::uint8_t { Yield, Break, Stuck, CanNotReachTarget };

// What a creature is doing now. Its strategy chooses it; it steers the creature through the strategy's movement
// record. Its subscriptions and routines end when it exits.
class CreatureAction : public Engine::Tracked {
public:
    virtual ~CreatureAction() = default;

    // An action as good as new, in the memory of a released one when there is one.
    template <class T>
    static std::unique_ptr<T> Get()
    {
        std::unique_ptr<T> action(static_cast<T*>(TakeReleased(typeid(T)).release()));
        if (!action)
            return std::make_unique<T>();
        std::destroy_at(action.get());
        std::construct_at(action.get());
        return action;
    }

    // A creature can die inside its own action's call, so a released action stays whole until it is handed out again.
    static void Release(std::unique_ptr<CreatureAction> action);
    static void ClearPool();

    void PlayOnCreature(LivingCreature& creature, std::int64_t startTick, MovementUpdateData& movement);

    virtual void Enter() {}
    virtual void Exit();
    virtual void Tick() = 0;
    virtual void Update() {}

    // How the last tick went.
    TickResult Result() const { return _result; }
    std::int64_t StartTick() const { return _startTick; }

protected:
    virtual void OnStarted() {}
    void Report(TickResult result) { _result = result; }
    bool IsRunning() const { return _running; }

    LivingCreature& Creature() const { return *_creature; }
    MovementUpdateData& Movement() const { return *_movement; }

private:
    static std::unique_ptr<CreatureAction> TakeReleased(std::type_index type);

    TickResult _result = TickResult::Yield;
    bool _running = false;
    std::int64_t _startTick = 0;
    MovementUpdateData* _movement = nullptr;
    LivingCreature* _creature = nullptr;
};

} // namespace Quorvale
