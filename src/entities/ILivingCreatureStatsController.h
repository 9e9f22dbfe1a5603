#pragma once

#include "engine/base/Event.h"
#include "entities/DamageType.h"

#include <cstdint>

namespace Quorvale {

class ILivingCreature;

class ILivingCreatureStatsController {
public:
    virtual ~ILivingCreatureStatsController() = default;

    virtual bool IsAlive() const = 0;
    virtual float Health() const = 0;
    virtual float MaxHealth() const = 0;
    virtual float Attack() const = 0;
    virtual float Defence() const = 0;
    virtual float RegenerationRate() const = 0;

    virtual void Tick(std::int64_t tick) = 0;
    // The damage is final: defence has been applied. False when the hit was refused.
    virtual bool ReceiveDamage(float damage, ILivingCreature* attacker, DamageType damageType) = 0;
    virtual void Restore() = 0;
    // Adds to the health, within 0 and the maximum.
    virtual void UpdateHealth(float value) = 0;
    virtual void IncreaseMaxHealth(float value) = 0;

    Engine::Event<float, float> HealthChanged;                        // (current, maximum)
    Engine::Event<ILivingCreature*, DamageType, bool> DamageReceived; // (attacker or null, type, died)
};

} // namespace Quorvale
