#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace Quorvale {

class Consumable;

// The row of icons of the player's buffs and debuffs.
class EffectWindow final : public Engine::Behaviour {
public:
    // An effect without a BuffId gets no icon.
    void AddEffect(std::shared_ptr<Consumable> consumable);
    void RemoveEffect(const Consumable& consumable);
};

} // namespace Quorvale
