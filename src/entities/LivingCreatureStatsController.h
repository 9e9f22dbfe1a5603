#pragma once

#include "entities/ILivingCreatureStatsController.h"

namespace Quorvale {

// Damage, healing and regeneration. The health itself is kept in the creature's record, so that it is saved with it.
class LivingCreatureStatsController : public ILivingCreatureStatsController {
public:
    explicit LivingCreatureStatsController(ILivingCreature& livingCreature) : _livingCreature(livingCreature) {}

    bool IsAlive() const final { return Health() > 0; }
    float Health() const override;
    float MaxHealth() const override;
    float Attack() const override;
    float Defence() const override { return 0; }
    float RegenerationRate() const override;

    void Tick(std::int64_t tick) override;
    bool ReceiveDamage(float damage, ILivingCreature* attacker, DamageType damageType) override;
    void Restore() override;
    void UpdateHealth(float value) final;
    void IncreaseMaxHealth(float value) override;

protected:
    virtual float MinHealthCap() const { return MaxHealth(); }
    virtual float MaxHealthCap() const { return MaxHealth(); }
    virtual void ProcessOxygen() {}
    virtual void ProcessRegeneration() {}
    virtual void ResetRegenerationTime() { _regenerationCounter = 0; }

private:
    void Regenerate();
    float TakeWholePoints();

    ILivingCreature& _livingCreature;
    float _regenerationCounter = 0; // in 1/120 of a health point; positive heals, negative hurts
};

} // namespace Quorvale
