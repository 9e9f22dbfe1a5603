/*
 * Keeps the timed effects of one creature, together with the totals of the bonuses that come from
 * those effects and from its accessories. Most getters hand out a stored field rather than walking
 * the effect list, so a bonus changes only when a method of this class rewrites its field.
 * Starting or ending an effect and changing an accessory must therefore keep the fields in step
 * with what is active or worn.
 */
#pragma once

#include "creatures/effects/IEffectManager.h"

namespace Quorvale {

struct AccessoryProperties;

class EffectManager final : public IEffectManager {
public:
    static constexpr int BASE_REGENERATION_COUNTER_CAP = 120;
    static constexpr int BUFFED_REGENERATION_COUNTER_CAP = 600;

    // Stores references only, so the owner and the instance both have to outlive the manager.
    EffectManager(ILivingCreature& owner, IMainInstance& mainInstance) : _owner(owner), _mainInstance(mainInstance) {}

    // Returns a copy of the list, which a caller can walk while effects come and go. The effects
    // in it are shared, not cloned.
    std::vector<std::shared_ptr<Consumable>> Effects() const override { return _activeEffects; }

    // Not a plain getter like its neighbours: the interface promises tiles a second, while
    // _moveSpeedBonus holds a share.
    float MoveSpeedBonus() const override;
    float AttackBonus() const override { return _attackBonus; }
    float RegenerationValue() const override { return _regenerationValue; }
    int RegenerationBonus() const override { return _regenerationBonus; }
    float BaseRegenerationFactor() const override { return _baseRegenerationFactor; }
    // Fixed at zero, as is ManaBonus; no field backs either of them.
    int RegenerationTimeBonus() const override { return 0; }
    int RegenerationCounterCap() const override { return _regenerationCounterCap; }
    bool RegenerationTimeReset() const override { return _regenerationTimeReset; }
    bool PreventRegeneration() const override { return _preventRegeneration; }
    float DefenceBonus() const override { return _defenceBonus; }
    float HealthBonus() const override { return _healthBonus; }
    float ManaBonus() const override { return 0; }
    float ChaseRangeMultiplier() const override { return _chaseRangeMultiplier; }
    bool IsUmbrella() const override { return _isUmbrella; }
    // Derived from a count, so a fall from 2 to 1 keeps the double jump and only 0 ends it.
    bool IsDoubleJump() const override { return _doubleJumpRings > 0; }
    float JumpHeight() const override { return _jumpHeight; }

    bool Apply(const Item& item) override;
    bool Apply(std::shared_ptr<Consumable> effect) override;
    void Remove(BuffId id) override;
    bool HasEffect(BuffId id) const override;
    void Deserialize(const std::vector<std::shared_ptr<Consumable>>& effects) override;
    void Dispose() override;
    void ResetEffects() override;
    void OnTick(std::int64_t tick) override;
    void OnAccessoryEquiped(const Item* disarmed, const Item* equiped) override;
    void TakeItemInHand(const Item* previous, const Item* now) override;
    void DiscardRegenerationTimeReset() override { _regenerationTimeReset = false; }

private:
    std::shared_ptr<Consumable> Find(BuffId id) const;
    void Add(const std::shared_ptr<Consumable>& effect);
    void TakeOut(const std::shared_ptr<Consumable>& effect);
    void ApplyModifiers(BuffId id, bool starts);
    void ApplyAccessory(const AccessoryProperties& accessory, bool worn);
    void PlaySound(const Consumable& effect) const;

    ILivingCreature& _owner;
    IMainInstance& _mainInstance;
    std::vector<std::shared_ptr<Consumable>> _activeEffects;

    float _moveSpeedBonus = 0; // a share of the base speed
    float _attackBonus = 0;
    float _regenerationValue = 0;
    int _regenerationBonus = 0;
    // Factors start at one and bonuses at zero, so that a creature without effects is left
    // unchanged.
    float _baseRegenerationFactor = 1;
    int _regenerationCounterCap = BASE_REGENERATION_COUNTER_CAP;
    bool _regenerationTimeReset = false;
    bool _preventRegeneration = false;
    float _defenceBonus = 0;
    float _healthBonus = 0;
    float _chaseRangeMultiplier = 1;
    float _jumpHeight = 0;
    int _doubleJumpRings = 0;
    bool _isUmbrella = false;
};

} // namespace Quorvale
