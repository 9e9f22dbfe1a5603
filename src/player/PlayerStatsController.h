#pragma once

#include "catalogue/ids/EntityId.h"
#include "entities/LivingCreatureStatsController.h"

namespace Quorvale {

class IPlayer;

// The player's numbers: health that returns faster the longer nothing hurts, breath, mana, defence and kills.
class PlayerStatsController final : public LivingCreatureStatsController {
public:
    static constexpr float LowestMaxHealth = 120;
    static constexpr float HighestMaxHealth = 600;
    static constexpr float MinManaCap = 20;
    static constexpr float MaxManaCap = 200;

    explicit PlayerStatsController(IPlayer& player);

    float Attack() const override;
    float Defence() const override;
    float RegenerationRate() const override;
    double BaseRegenerationRate(float maxHealth) const;
    int Oxygen() const;
    int MaxOxygen() const;
    float Mana() const;
    float MaxMana() const;
    bool ArmorSetEquiped() const;

    void Tick(std::int64_t tick) override;
    bool ReceiveDamage(float damage, ILivingCreature* attacker, DamageType damageType) override;
    void Restore() override;
    // Recomputes the defence from the worn armour.
    void UpdateArmor();
    void AddKilledEntity(EntityId entityId);
    void UpdateMana(float value);
    void IncreaseMaxMana(float value);
    // Holds mana regeneration back for a while, the longer the less mana is left.
    void OnSpellCasted();

    Engine::Event<int, int> OxygenChanged;    // (current, maximum)
    Engine::Event<float, float> ArmorChanged; // (defence, scale of the gauge)
    Engine::Event<float, float> ManaChanged;  // (current, maximum)
    Engine::Event<EntityId> EntityKilled;

private:
    float MinHealthCap() const override { return LowestMaxHealth; }
    float MaxHealthCap() const override { return HighestMaxHealth; }
    void ProcessOxygen() override;
    void ProcessRegeneration() override;
    void ResetRegenerationTime() override;

    void HoldBreath();
    void Drown();
    void CatchBreath();
    void ProcessMana();
    bool IsMoving() const;

    IPlayer& _player;
    int _breathMeterTicks = 0;
    int _withoutOxygenTicks = 0;
    int _regenerationTime = 0;          // since the last hit, 3 a tick
    int _effectiveRegenerationTime = 0; // 0..9
    float _manaRegenerationDelay = 0;   // ticks
    float _manaRegenerationRate = 0;    // in 1/120 of a mana point
};

} // namespace Quorvale
