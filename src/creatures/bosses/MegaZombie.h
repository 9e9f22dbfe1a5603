/*
 * Declares a walking boss that throws zombies, with one coroutine for the flight and another for
 * the pause after the throw.
 */
#pragma once

#include "creatures/bosses/HostileWalkingBoss.h"
#include "engine/base/Handle.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

// Hurls zombies, which then stay in the world.
class MegaZombie final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaZombie; }
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;
    void CancelUltimate() override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
    Engine::Routine Recover(Engine::Handle<ILivingCreature> target, Completion onComplete);
    void ThrowZombie(const ILivingCreature& target);
    Engine::Routine Carry(Engine::Handle<LivingCreature> zombie, float angle);
    bool TouchesPlayer() const;

    // The life of the current flight. Carry and the collision subscription are both tied to it, so
    // ending it stops the steering.
    Engine::Tracked _throw;
};

} // namespace Quorvale
