#pragma once

#include "creatures/strategies/CreatureActionStrategyBase.h"

namespace Quorvale {

// Idles and roams, keeps out of lava and water, and runs from whatever hurts it.
class PeacefulWalkingStrategy final : public CreatureActionStrategyBase {
public:
    explicit PeacefulWalkingStrategy(LivingCreature& creature);
    void ApplyStrategy(std::int64_t tick) override;

private:
    void Panic(const ILivingCreature* attacker);
};

// Never comes to rest.
class PeacefulFlyingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    void ApplyStrategy(std::int64_t tick) override;
};

// Swims and drifts by turns.
class PeacefulSwimmingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    void ApplyStrategy(std::int64_t tick) override;
};

} // namespace Quorvale
