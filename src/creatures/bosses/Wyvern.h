/*
 * Declares a flying boss that replaces the ultimate attack with a spat projectile and supplies its
 * own guard strategy for chasing.
 */
#pragma once

#include "creatures/bosses/HostileFlyingBoss.h"

namespace Quorvale {

class Wyvern final : public HostileFlyingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::Wyvern; }
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;

private:
    std::unique_ptr<ICreatureActionStrategy> CreateStrategy() override;
    void Spit(const ILivingCreature& target);
};

} // namespace Quorvale
