#pragma once

#include "creatures/bosses/HostileWalkingBoss.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

// Fires a fan of arrows into the air, two of which explode.
class MegaSkeleton final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaArcher; }
    bool CanAttack() override;
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
    std::unique_ptr<AttackBehaviour> MakeAttackBehaviour() override;
    Engine::Routine ShootFan(float targetX);
};

} // namespace Quorvale
