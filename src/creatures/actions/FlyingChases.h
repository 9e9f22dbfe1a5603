#pragma once

#include "creatures/actions/ChaseAction.h"

#include <vector>

namespace Quorvale {

// Flies at its target, swoops off after a touch, and curves round a wall that hides the target.
class ChaseBirdQuorvaleCreatureAction : public ChaseAction {
protected:
    void OnStarted() override;
    void Chase(ILivingCreature& target) override;

private:
    Vector2 Heading(const ILivingCreature& target);
    Vector2 FollowDetour(const ILivingCreature& target);
    void OnCollided(Vector2i cell);
    void ForgetCollision();

    int _hitCooldown = 0;              // ticks left of the swoop
    Vector2 _collisionDirection{0, 0}; // off a wall met during the swoop
    Vector2i _collisionPosition{};
    int _stuckCount = 0; // further collisions with that cell

    std::vector<Vector2> _detour; // empty unless one is being flown
    std::size_t _nextPoint = 0;
    Vector2i _targetPosition{}; // when the detour was planned
};

// Hovers and shoots while its target is in range and in sight.
class ChaseRangedFlyingCreatureAction final : public ChaseBirdQuorvaleCreatureAction {
private:
    void Chase(ILivingCreature& target) override;
};

// A curve that backs a flyer of these half sizes away from a wall and brings it to the target from one side.
std::vector<Vector2> PlanDetour(Vector2 flyer, Vector2 extents, Vector2 target);

} // namespace Quorvale
