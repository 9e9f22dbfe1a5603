#pragma once

#include "creatures/actions/WalkingActions.h"
#include "creatures/actions/WalkingChases.h"

namespace Quorvale {

// Times a slime's hops. The pause loses one frame's time per tick, so it is longer than its figure says.
class HopTimer final {
public:
    // Once a tick. Stays true from a hop's start until the slime has left the ground.
    bool IsDue(bool grounded);
    void Hop(float pause);

private:
    float _groundCooldown = 0;
    bool _needJump = false;
};

class RoamSlimeAction final : public RoamCreatureAction {
public:
    void Tick() override;

private:
    void OnStarted() override;

    HopTimer _hops;
    float _direction = 0;
};

class ChaseSlimeAction final : public ChaseMeleeCreatureAction {
private:
    void Chase(ILivingCreature& target) override;
    void LiquidChase(const ILivingCreature& target);

    HopTimer _hops;
    float _direction = 0;
    int _hitCooldown = 0;
    int _chaseAttemptsFailed = 0;
};

} // namespace Quorvale
