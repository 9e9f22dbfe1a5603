#pragma once

#include "creatures/kinds/HostileEntity.h"

#include <functional>

namespace Quorvale {

// A hostile creature with a special attack, its ultimate. Its chase decides when to use it.
class HostileBoss : public HostileEntity {
public:
    using Completion = std::function<void()>;

    virtual bool CanUltimateAttack() const { return true; }
    // The completion, which may be empty, is called when the attack is over, unless it is cancelled first.
    virtual void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete);
    virtual void CancelUltimate();

    void Dispose() override;
    void Vanish() override;

protected:
    void OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died) override;

    // Starts the ultimate's clip, whose event calls `launch`. The clip holds until StopUltimateClip.
    // False when the boss has no view to play it.
    bool PlayUltimate(ILivingCreature& target, std::function<void(ILivingCreature&)> launch);
    void StopUltimateClip();

    // Owns whatever the running ultimate has under way.
    const Engine::Tracked& Ultimate() const { return _ultimate; }
    std::int64_t TicksSinceUltimate() const;

private:
    Engine::Tracked _ultimate;
    std::int64_t _lastAttackTime = 0;
};

} // namespace Quorvale
