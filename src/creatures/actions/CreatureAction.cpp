/*
 * Starts and ends actions, and keeps released ones in stacks by concrete type so that Get can
 * rebuild a new action in their memory. PlayOnCreature stores the creature and the movement record
 * first and calls OnStarted last, so overrides can use both.
 */
#include "creatures/actions/CreatureAction.h"

#include <unordered_map>
#include <vector>

namespace Quorvale {

namespace {

std::unordered_map<std::type_index, std::vector<std::unique_ptr<CreatureAction>>>& Released()
{
    static std::unordered_map<std::type_index, std::vector<std::unique_ptr<CreatureAction>>> released;
    return released;
}

} // namespace

void CreatureAction::Release(std::unique_ptr<CreatureAction> action)
{
    if (!action)
        return;
    // Through a reference, typeid gives the object's concrete type, which is the key that Get
    // looks up with typeid(T).
    const CreatureAction& released = *action;
    Released()[typeid(released)].push_back(std::move(action));
}

void CreatureAction::ClearPool()
{
    Released().clear();
}

std::unique_ptr<CreatureAction> CreatureAction::TakeReleased(std::type_index type)
{
    auto& stack = Released()[type];
    if (stack.empty())
        return nullptr;
    auto action = std::move(stack.back());
    stack.pop_back();
    return action;
}

void CreatureAction::Exit()
{
    _running = false;
    EndLife();
}

void CreatureAction::PlayOnCreature(LivingCreature& creature, std::int64_t startTick, MovementUpdateData& movement)
{
    _creature = &creature;
    _startTick = startTick;
    _movement = &movement;
    _result = TickResult::Yield;
    _running = true;
    OnStarted();
}

} // namespace Quorvale
