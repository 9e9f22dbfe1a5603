#pragma once

#include "engine/base/Event.h"
#include "engine/base/Tracked.h"

#include <cstdint>

namespace Quorvale {

class ILivingCreature;

// Decides, once a tick, which action a living creature runs.
class ICreatureActionStrategy : public Engine::Tracked {
public:
    virtual ~ICreatureActionStrategy() = default;

    // Null when nobody is being chased.
    virtual ILivingCreature* Target() const = 0;
    virtual void ApplyStrategy(std::int64_t tick) = 0;

    // (target, found or lost). A loss is reported also when the target was already gone: its target is then null.
    Engine::Event<ILivingCreature*, bool> TargetChanged;
};

} // namespace Quorvale
