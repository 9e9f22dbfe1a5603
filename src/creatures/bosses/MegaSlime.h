/*
 * Declares a walking boss that extends the base class's damage handling with a chance of shedding,
 * and supplies its own chase strategy.
 */
#pragma once

#include "creatures/bosses/HostileWalkingBoss.h"

namespace Quorvale {

// Sheds small slimes when it is hit.
class MegaSlime final : public HostileWalkingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::MegaSlime; }
    void ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                       float force) override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() override;
};

} // namespace Quorvale
