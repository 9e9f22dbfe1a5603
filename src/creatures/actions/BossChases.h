#pragma once

#include "creatures/actions/WalkingChases.h"

namespace Quorvale {

class HostileBoss;

enum class SpecialAttackState { None, Rush, Bomb, Ray };

// A chase that weaves in a boss's special attack, and calls that attack off when it ends.
template <class TChase>
class BossChase : public TChase {
public:
    void Exit() override;

protected:
    HostileBoss& Boss() const;
    int UltimateCooldown() const;
    bool UltimateIsPossible(const ILivingCreature& target) const;
};

// A dungeon guard never gives up: it is its strategy that drops a dead target.
class ChaseFlyingGuardianCreatureAction : public BossChase<ChaseAction> {
protected:
    void OnStarted() override;
};

// When close, hovers for a moment and then spits a bomb or, while that is cooling down, rushes.
class ChaseWyvernCreatureAction final : public ChaseFlyingGuardianCreatureAction {
private:
    void Chase(ILivingCreature& target) override;
    void StartSpecialAttack(ILivingCreature& target);

    SpecialAttackState _state = SpecialAttackState::None;
    int _hoverTicks = 0;
    int _bombCooldown = 0;
    int _rushDuration = 0;
    Vector2 _rushMove{0, 0};
};

// Drifts through its target, and stops to burn it whenever the line between them is clear.
class ChaseDarkSpiritCreatureAction final : public ChaseFlyingGuardianCreatureAction {
private:
    void Chase(ILivingCreature& target) override;
    bool CanUseRay(const ILivingCreature& target) const;

    SpecialAttackState _state = SpecialAttackState::None;
    bool _aiming = false; // the ray is fired at the next tick
    Vector2 _specialAttackPosition{0, 0};
    int _rayCooldown = 0;
    int _passTicks = 0;
};

// The chase waits while the special attack runs.
class ChaseMeleeWalkingBossCreatureAction final : public BossChase<ChaseMeleeCreatureAction> {
private:
    void OnStarted() override;
    void Chase(ILivingCreature& target) override;
    bool CanUseUltimate(const ILivingCreature& target) const;

    int _ultaCooldown = 0;
    bool _ultimateInProgress = false;
};

class ChaseRangedWalkingBossCreatureAction final : public BossChase<ChaseRangedCreatureAction> {
private:
    void OnStarted() override;
    void Chase(ILivingCreature& target) override;
    bool CanUseUltimate(const ILivingCreature& target) const;

    int _ultaCooldown = 0;
};

extern template class BossChase<ChaseAction>;
extern template class BossChase<ChaseMeleeCreatureAction>;
extern template class BossChase<ChaseRangedCreatureAction>;

} // namespace Quorvale
