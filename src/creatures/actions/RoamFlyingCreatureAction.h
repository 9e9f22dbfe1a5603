#pragma once

#include "creatures/actions/BaseMovingCreatureAction.h"

#include <vector>

namespace Quorvale {

// Wanders in long curves round a cruising height, veering away from blocks and liquids.
class RoamFlyingCreatureAction final : public BaseMovingCreatureAction {
public:
    void Tick() override;

private:
    void OnStarted() override;

    bool FindCruisingHeight();
    void FindObstacles();
    void BeginCurve(Vector2 heading, float leastNextClimb);
    Vector2 EscapeDirection() const;
    // The side, 1 above or -1 below, by which the flyer is leaving its band of heights; else 0.
    float StrayingSide() const;
    float EasedSpeed(float previousDirection, float nextDirection);

    float _targetHeight = 0;
    std::vector<Vector2i> _collisionPoints;
    Vector2 _curve{0, 0};
    Vector2 _nextCurve{0, 0};
    float _progress = 0;
    bool _turnChanged = false;
};

} // namespace Quorvale
