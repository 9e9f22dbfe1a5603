#pragma once

#include "creatures/actions/ChaseAction.h"
#include "creatures/actions/WalkingActions.h"

namespace Quorvale {

class RoamFishCreatureAction final : public RoamCreatureAction {
public:
    void Tick() override;

private:
    void OnStarted() override;

    int _tickCounter = 0;
    float _lastHeight = 0;
};

// Swims at a target in the water, in a wave when the two are level.
class ChaseFishCreatureAction final : public ChaseAction {
private:
    void OnStarted() override;
    void Chase(ILivingCreature& target) override;

    double _startTime = 0;
    bool _collided = false; // while rising
};

} // namespace Quorvale
