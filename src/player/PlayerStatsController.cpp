/*
 * Keeps the player's breath, mana, defence and speed of healing up to date, tick by tick and on
 * events such as a hit or a change of armour. The lasting values live in PlayerData, which the
 * getters read and the changes write before they raise their events; this object holds just the
 * counters between two steps. Time without a hit builds up the regeneration rate, and an accepted
 * hit sets it back to nothing. A cast spell sets a delay that must run out before mana returns.
 */
#include "player/PlayerStatsController.h"

#include "catalogue/Item.h"
#include "creatures/effects/IEffectManager.h"
#include "entities/LivingCreatureController.h"
#include "player/IArmor.h"
#include "player/IPlayer.h"
#include "world/records/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {

namespace {

constexpr int OxygenLostRate = 44; // ticks for one bubble
// With 20 ticks a second, which the times given in this file come to, drowning costs 4 * 4.25 = 17
// health a second.
constexpr int HealthLostRate = 5;  // ticks between two hits of drowning
constexpr float HealthPointLost = 4.25f;
constexpr int FullRegenerationTime = 3600; // a minute
constexpr float ManaRegenerationCap = 120;

} // namespace

PlayerStatsController::PlayerStatsController(IPlayer& player) : LivingCreatureStatsController(player), _player(player)
{
}

float PlayerStatsController::Attack() const
{
    const ItemPtr& item = _player.ItemInHand();
    return (item ? item->Properties().Damage() : 0) + _player.GetEffectManager().AttackBonus();
}

float PlayerStatsController::Defence() const
{
    // The armour's share is the stored sum, so a change of armour counts only after UpdateArmor;
    // effects are added at each call.
    return _player.GetPlayerData().defense + _player.GetEffectManager().DefenceBonus();
}

float PlayerStatsController::RegenerationRate() const
{
    const IEffectManager& effects = _player.GetEffectManager();
    const double natural = BaseRegenerationRate(MaxHealth()) * effects.BaseRegenerationFactor();
    const double rate = natural * (IsMoving() ? 0.5 : 1.25) + effects.RegenerationBonus();
    // Rounding before halving gives steps of 0.5. With a maximum health of 420, an effective time
    // of 6 and no effects, standing gives 7.5, rounded to 8, so 4; moving gives 3, so 1.5.
    return static_cast<float>(std::round(rate) * 0.5);
}

// In double, so that a rate that lands on a half is rounded as such.
double PlayerStatsController::BaseRegenerationRate(float maxHealth) const
{
    return _effectiveRegenerationTime * (maxHealth / 420.0 * 0.85 + 0.15);
}

int PlayerStatsController::Oxygen() const
{
    return _player.GetPlayerData().oxygen;
}

int PlayerStatsController::MaxOxygen() const
{
    return PlayerData::MaxOxygen;
}

float PlayerStatsController::Mana() const
{
    return _player.GetPlayerData().mana;
}

float PlayerStatsController::MaxMana() const
{
    return _player.GetPlayerData().maxMana;
}

// The first piece that belongs to a set decides which; pieces above it may be anything.
bool PlayerStatsController::ArmorSetEquiped() const
{
    ArmorSet set = ArmorSet::None;
    for (const ItemPtr& piece : _player.GetArmor()->ArmorItems()) {
        // An empty slot fails at once. Once a set is chosen, a piece without one fails as well:
        // none, A, A passes, but A, none, A does not.
        if (!piece || (set != ArmorSet::None && piece->Properties().armor.armorSet != set))
            return false;
        set = piece->Properties().armor.armorSet;
    }
    return true;
}

void PlayerStatsController::Tick(std::int64_t tick)
{
    LivingCreatureStatsController::Tick(tick);
    ProcessMana();
}

bool PlayerStatsController::ReceiveDamage(float damage, ILivingCreature* attacker, DamageType damageType)
{
    const bool taken = LivingCreatureStatsController::ReceiveDamage(damage, attacker, damageType);
    // A hit that the base class turns down must not cost the healing built up so far.
    if (taken)
        ResetRegenerationTime();
    return taken;
}

void PlayerStatsController::Restore()
{
    LivingCreatureStatsController::Restore();
    _player.GetPlayerData().oxygen = MaxOxygen();
    OxygenChanged.Raise(Oxygen(), MaxOxygen());
    ResetRegenerationTime();
}

void PlayerStatsController::UpdateArmor()
{
    const auto worn = _player.GetArmor()->ArmorItems();
    float defence = 0;
    for (const ItemPtr& piece : worn)
        defence += piece ? piece->Properties().armor.defensePoints : 0;
    // A complete set means that no slot is empty, so the first piece can be read without a null
    // test.
    if (ArmorSetEquiped())
        defence += worn.front()->Properties().armor.setBonus;

    _player.GetPlayerData().defense = defence;
    ArmorChanged.Raise(defence, static_cast<float>(MaxOxygen()));
}

void PlayerStatsController::AddKilledEntity(EntityId entityId)
{
    ++_player.GetPlayerData().killedEntities[entityId];
    EntityKilled.Raise(entityId);
}

// A negative value spends mana. The result stops at 0 and at the maximum, so 5 less 8 leaves 0:
// whether the mana suffices must be asked beforehand. No event is raised when nothing changes.
void PlayerStatsController::UpdateMana(float value)
{
    const float mana = std::clamp(Mana() + value, 0.0f, MaxMana());
    if (value == 0 || mana == Mana())
        return;
    _player.GetPlayerData().mana = mana;
    ManaChanged.Raise(Mana(), MaxMana());
}

void PlayerStatsController::IncreaseMaxMana(float value)
{
    _player.GetPlayerData().maxMana = std::clamp(MaxMana() + value, MinManaCap, MaxManaCap);
    ManaChanged.Raise(Mana(), MaxMana());
}

void PlayerStatsController::OnSpellCasted()
{
    // Reads the mana that is left, so call it after the cost is taken. Full mana gives 45 * 0.7 =
    // 31.5 ticks, half 115.5, none 199.5. A new cast replaces the old delay instead of adding to
    // it.
    _manaRegenerationDelay = ((1 - Mana() / MaxMana()) * 240 + 45) * 0.7f;
}

// Lava takes the breath just as water does. Drowning starts on the tick after the last bubble is
// gone.
void PlayerStatsController::ProcessOxygen()
{
    const SurroundingController& surroundings = _player.GetLivingCreatureController().GetSurroundingController();
    if (!surroundings.IsUnderWater() && !surroundings.IsUnderLava())
        CatchBreath();
    else if (Oxygen() > 0)
        HoldBreath();
    else
        Drown();
}

void PlayerStatsController::HoldBreath()
{
    if (++_breathMeterTicks % OxygenLostRate == 0)
        OxygenChanged.Raise(--_player.GetPlayerData().oxygen, MaxOxygen());
}

// Nothing protects from drowning: neither armour nor an easy world.
void PlayerStatsController::Drown()
{
    if (++_withoutOxygenTicks % HealthLostRate != 0)
        return;
    UpdateHealth(-HealthPointLost);
    // UpdateHealth goes around ReceiveDamage, so the event is raised by hand here, with no
    // attacker.
    DamageReceived.Raise(nullptr, DamageType::Drowning, !IsAlive());
    if (!IsAlive())
        ResetRegenerationTime();
}

void PlayerStatsController::CatchBreath()
{
    if (_breathMeterTicks == 0 && _withoutOxygenTicks == 0)
        return;
    _breathMeterTicks = _withoutOxygenTicks = 0;
    // The breath returns at once and in full. A dive of fewer than 44 ticks has cost no bubble, so
    // it raises no event.
    if (std::exchange(_player.GetPlayerData().oxygen, MaxOxygen()) < MaxOxygen())
        OxygenChanged.Raise(Oxygen(), MaxOxygen());
}

// A step every 5 seconds for half a minute, then one every 10.
void PlayerStatsController::ProcessRegeneration()
{
    const IEffectManager& effects = _player.GetEffectManager();
    // The time already gained is kept and merely stands still.
    if (effects.PreventRegeneration())
        return;

    _regenerationTime = std::min(_regenerationTime + 3 + 3 * effects.RegenerationTimeBonus(), FullRegenerationTime);
    // Whole divisions make the steps: 900 gives 3, 1799 gives 5, 1800 gives 6, 2400 gives 7 and
    // the full 3600 gives 9.
    _effectiveRegenerationTime =
        _regenerationTime >= 1800 ? (_regenerationTime - 1800) / 600 + 6 : _regenerationTime / 300;
}

void PlayerStatsController::ResetRegenerationTime()
{
    LivingCreatureStatsController::ResetRegenerationTime();
    _regenerationTime = _effectiveRegenerationTime = 0;
}

void PlayerStatsController::ProcessMana()
{
    const IEffectManager& effects = _player.GetEffectManager();
    const bool boosted = effects.HasEffect(BuffId::ManaRegeneration);
    const bool resting = boosted || !IsMoving();

    // Rest counts the delay down twice as fast. The boost cuts it to 20 and counts as rest even on
    // the move, so at most 10 ticks remain.
    if (_manaRegenerationDelay > 0) {
        if (boosted)
            _manaRegenerationDelay = std::min(_manaRegenerationDelay, 20.0f);
        _manaRegenerationDelay -= resting ? 2 : 1;
        return;
    }
    _manaRegenerationDelay = 0;

    // With 35 of 70 mana and no effects, standing gives (10 + 1 + 35) * 0.6 * 1.15 = 31.74 a tick,
    // a point by the fourth tick; moving gives 7.59, a point by the sixteenth.
    const float gain = MaxMana() / 7 + 1 + (resting ? MaxMana() * 0.5f : 0) + effects.ManaBonus();
    const float fullness = boosted ? 1 : Mana() / MaxMana() * 0.8f + 0.2f;
    _manaRegenerationRate += gain * fullness * 1.15f;
    if (_manaRegenerationRate >= ManaRegenerationCap) {
        // The remainder is carried over, so no gain is lost to rounding. A tick adds one point at
        // most.
        _manaRegenerationRate -= ManaRegenerationCap;
        UpdateMana(1);
    }
}

bool PlayerStatsController::IsMoving() const
{
    return _player.GetLivingCreatureController().GetMovementController().IsMoving();
}

} // namespace Quorvale
