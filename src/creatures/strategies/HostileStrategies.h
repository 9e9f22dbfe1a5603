#pragma once

#include "creatures/strategies/CreatureActionStrategyBase.h"

namespace Quorvale {

template <class TChase>
class HostileWalkingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;

    void ApplyStrategy(std::int64_t tick) override
    {
        SearchTarget();
        if (!ApplyIdle<RoamCreatureAction>(tick))
            ApplyEndOfChase<RoamCreatureAction, TChase>(tick);
        ApplyWalkingRoam<RoamCreatureAction>(tick);
        ApplyChase<TChase>();
        ApplyGoFromLava(tick);
    }
};

// Hovers until it sees a player, and then follows however far, until the player dies.
template <class TChase>
class HostileFlyingDungeonGuardStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;

    void ApplyStrategy(std::int64_t tick) override
    {
        if (SearchTarget())
            ApplyChase<TChase>();
        else
            Start<IdleCreatureAction>(tick);
    }

private:
    void LostTarget() override
    {
        if (!HasLivingTarget())
            CreatureActionStrategyBase::LostTarget();
    }
};

// Keeps the creature at one action.
template <class TAction>
class SingleActionStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;

    void ApplyStrategy(std::int64_t tick) override
    {
        if (!Active<TAction>())
            Start<TAction>(tick);
    }
};

using IdleStrategy = SingleActionStrategy<IdleCreatureAction>;
using GoFromPlayerStrategy = SingleActionStrategy<GoFromPlayerAction>;

// Shuns liquids, and leaves a player under water alone.
class HostileFlyingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    void ApplyStrategy(std::int64_t tick) override;
};

// Fears nothing and never puts off a chase.
class HostileFlyingShootingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    void ApplyStrategy(std::int64_t tick) override;
};

// Chases only what is in the water with it.
class HostileSwimmingStrategy final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    void ApplyStrategy(std::int64_t tick) override;
};

// By day and above ground a slime leaves players alone until one hits it. Its temper is settled when it appears and
// at each dawn and dusk.
class SlimeStrategy final : public CreatureActionStrategyBase {
public:
    explicit SlimeStrategy(LivingCreature& creature);
    void ApplyStrategy(std::int64_t tick) override;

private:
    void SetBehaviour();
    void ApplyTemper(std::int64_t tick);

    bool _embracesAggression = false;
};

} // namespace Quorvale
