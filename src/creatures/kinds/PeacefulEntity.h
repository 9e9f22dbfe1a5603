#pragma once

#include "creatures/strategies/ICreatureActionStrategy.h"
#include "entities/LivingCreature.h"

#include <memory>

namespace Quorvale {

// A creature with a mind of its own: a strategy that chooses its actions.
class PeacefulEntity : public LivingCreature {
public:
    // For tools and scenarios: a hostile creature stands still until this is undone.
    virtual void MakeIdle(bool /*idle*/) {}

protected:
    void OnTicked(std::int64_t tick) override;
    void OnUpdated() override;

    bool IsInPlay() const;
    ICreatureActionStrategy* ActionStrategy() const { return _strategy.get(); }
    // The running action goes with the old strategy, whose movement record it writes to.
    void SetActionStrategy(std::unique_ptr<ICreatureActionStrategy> strategy);

private:
    std::unique_ptr<ICreatureActionStrategy> _strategy;
};

} // namespace Quorvale
