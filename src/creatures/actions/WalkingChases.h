#pragma once

#include "creatures/actions/ChaseAction.h"

namespace Quorvale {

// Walks into its target; the contact attack does the hurting.
class ChaseMeleeCreatureAction : public ChaseAction {
protected:
    static constexpr float FailedChaseDistance = 1.5f;

    void OnStarted() override;
    void Chase(ILivingCreature& target) override;
    bool IsStuck() const override;
    virtual void UpdateDirection(const ILivingCreature& target);

    // Reports the end of the chase when the target is gone or has proved out of reach.
    bool GivesUp(const ILivingCreature& target);
    // Turns towards the target, counting each pass over or under it that leads nowhere.
    void CheckFailedChase(const ILivingCreature& target);

private:
    static constexpr int ImpossibleChaseAttempts = 4;

    void OnEntityAttacked();
    void OnPositionChanged();

    bool _failedToChase = false;
    int _impossibleChaseAttempts = 0;
};

// Closes in until the target is in range and in sight, then stands and shoots.
class ChaseRangedCreatureAction : public ChaseMeleeCreatureAction {
protected:
    void Chase(ILivingCreature& target) override;
    bool IsStuck() const override { return _skippedAttack && ChaseMeleeCreatureAction::IsStuck(); }
    void UpdateDirection(const ILivingCreature& target) override;

private:
    bool _skippedAttack = false; // the target was hidden at the last chance to shoot
};

} // namespace Quorvale
