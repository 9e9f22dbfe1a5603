/*
 * Changes a creature's health and announces each change, while the number itself stays in the
 * creature's record. Single changes go through UpdateHealth, which limits them and raises
 * HealthChanged; ReceiveDamage adds DamageReceived, on which the creature's death hangs. Each tick
 * also feeds a regeneration counter that is paid out in whole points, as healing or as damage.
 */
#include "entities/LivingCreatureStatsController.h"

#include "catalogue/Item.h"
#include "core/IFrameEvents.h"
#include "creatures/effects/IEffectManager.h"
#include "entities/EntitySettings.h"
#include "entities/ILivingCreature.h"
#include "world/records/LivingCreatureData.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int CounterPerHealthPoint = 120;

} // namespace

float LivingCreatureStatsController::Health() const
{
    return _livingCreature.GetLivingCreatureData().health;
}

float LivingCreatureStatsController::MaxHealth() const
{
    return _livingCreature.GetLivingCreatureData().maxHealth;
}

float LivingCreatureStatsController::Attack() const
{
    const AttackSettings& attack = _livingCreature.GetAttackSettings();
    const auto& weapon = _livingCreature.ItemInHand();
    // An empty hand adds nothing.
    return (attack.baseAttackType == EntityAttackType::Melee ? attack.damage : attack.rangedDamage) +
           (weapon ? weapon->Properties().Damage() : 0);
}

float LivingCreatureStatsController::RegenerationRate() const
{
    return static_cast<float>(_livingCreature.GetEffectManager().RegenerationBonus());
}

// The dead neither heal nor suffer.
void LivingCreatureStatsController::Tick(std::int64_t tick)
{
    if (!IsAlive())
        return;

    IEffectManager& effects = _livingCreature.GetEffectManager();
    if (tick % IFrameEvents::TicksInSecond() == 0)
        UpdateHealth(effects.RegenerationValue());
    ProcessOxygen();
    if (effects.RegenerationTimeReset()) {
        ResetRegenerationTime();
        // Discarded once served, so that one request resets the counter only once.
        effects.DiscardRegenerationTimeReset();
    }
    ProcessRegeneration();
    Regenerate();
}

bool LivingCreatureStatsController::ReceiveDamage(float damage, ILivingCreature* attacker, DamageType damageType)
{
    const bool isLavaProof = _livingCreature.GetEffectManager().HasEffect(BuffId::ObsidianSkin);
    if (!IsAlive() || (damageType == DamageType::Lava && isLavaProof))
        return false;

    UpdateHealth(-damage);
    // Raised after the health has changed, so listeners already see the new value, and on death
    // they have finished before this method returns.
    DamageReceived.Raise(attacker, damageType, !IsAlive());
    if (!IsAlive())
        ResetRegenerationTime();
    return true;
}

void LivingCreatureStatsController::Restore()
{
    _livingCreature.GetLivingCreatureData().health = MaxHealth();
    // Raised even if the health was full already, unlike in UpdateHealth.
    HealthChanged.Raise(MaxHealth(), MaxHealth());
}

void LivingCreatureStatsController::UpdateHealth(float value)
{
    // Keeps the health between 0 and the maximum: 95 of 100 plus 10 gives 100. If nothing changes,
    // no signal is raised.
    const float health = std::max(std::min(Health() + value, MaxHealth()), 0.0f);
    if (value == 0 || health == Health())
        return;
    _livingCreature.GetLivingCreatureData().health = health;
    HealthChanged.Raise(Health(), MaxHealth());
}

void LivingCreatureStatsController::IncreaseMaxHealth(float value)
{
    // Both caps default to the present maximum, so it can't change unless a subclass overrides
    // them.
    _livingCreature.GetLivingCreatureData().maxHealth = std::clamp(MaxHealth() + value, MinHealthCap(), MaxHealthCap());
    HealthChanged.Raise(Health(), MaxHealth());
}

void LivingCreatureStatsController::Regenerate()
{
    // A rate of 2 adds 6 per tick and so needs 20 ticks for one point of 120.
    _regenerationCounter += RegenerationRate() * 3;

    const auto cap = static_cast<float>(_livingCreature.GetEffectManager().RegenerationCounterCap());
    if (_regenerationCounter >= cap)
        UpdateHealth(TakeWholePoints());
    else if (_regenerationCounter <= -cap)
        _livingCreature.ReceiveDamage(nullptr, Vector2(0), DamageType::Debuff, -TakeWholePoints(), 0);
}

float LivingCreatureStatsController::TakeWholePoints()
{
    // Rounds towards zero and leaves the rest in the counter: 250 pays 2 and keeps 10, -250 pays
    // -2 and keeps -10.
    const float points = std::trunc(_regenerationCounter / CounterPerHealthPoint);
    _regenerationCounter -= points * CounterPerHealthPoint;
    return points;
}

} // namespace Quorvale
