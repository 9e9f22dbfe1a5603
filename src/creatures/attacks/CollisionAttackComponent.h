#pragma once

#include "engine/base/Handle.h"

#include <vector>

namespace Quorvale {

class ILivingCreature;
class LivingCreature;

// Hurts each player that the creature touches, once a second.
class CollisionAttackComponent final {
public:
    static constexpr double IntersectCooldownDuration = 1; // seconds of engine time, which runs on in a pause

    explicit CollisionAttackComponent(LivingCreature& creature) : _creature(creature) {}

    void CheckCollisionAndAttack();
    bool CanAttack(const ILivingCreature& target) const;

private:
    struct Collision {
        Engine::Handle<ILivingCreature> player;
        double time;
    };

    LivingCreature& _creature;
    std::vector<Collision> _recentCollisions;
};

} // namespace Quorvale
