/*
 * Keeps the list of effects on one creature and the running bonuses that they and worn accessories
 * add up to. An effect comes in through Apply or Deserialize, and both end in Add, which applies
 * its modifiers; TakeOut takes them back. Removal has two steps: an effect is first marked as
 * disposed, and the next OnTick takes it off the list. Between the steps its modifiers still
 * count, though HasEffect already denies it.
 */
#include "creatures/effects/EffectManager.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/effects/Consumable.h"
#include "ui/ISoundController.h"

#include <algorithm>

namespace Quorvale {

namespace {

// Shares of the base speed.
constexpr float LiquidDecrease = 1.0f / 3;
// Subtracted alone, this would fall below the lowest bonus of -0.9 and be held there. It matters
// once other bonuses are added.
constexpr float CobwebDecrease = 0.9365f;
constexpr float WetCobwebDecrease = 0.9682f;
// Unlike the decreases for liquid and cobwebs, which are worked out on each query, this one is
// added to the stored bonus while the effect lasts.
constexpr float BurningDecrease = 0.05f;
constexpr float LowestSpeedBonus = -0.9f;
constexpr float HighestSpeedBonus = 0.6f;

constexpr int OnFireRegeneration = -8;
constexpr int BurningRegeneration = -60;
constexpr int CozyFireRegeneration = 1;
constexpr float CozyFireFactor = 1.1f;

bool IsUmbrellaItem(const Item* item)
{
    return item && item->Properties().tool.toolType == ToolType::Umbrella;
}

} // namespace

std::unique_ptr<IEffectManager> MakeEffectManager(ILivingCreature& owner, IMainInstance& mainInstance)
{
    return std::make_unique<EffectManager>(owner, mainInstance);
}

// Returns an amount of speed to add, not a factor. Wading with no other bonus gives -1/3, so a
// walk speed of 6 yields -2. In a cobweb a stored bonus of 0.1 gives 0.1 - 0.9365 = -0.8365.
float EffectManager::MoveSpeedBonus() const
{
    const MovementBaseData& body = _owner.GetMovementBaseData();
    const SurroundingController& around = Surroundings(_owner);
    // Swimmers and slimes are not slowed by liquid.
    const bool wading = around.IsPartlyInLiquid() && !body.isSwimming && !EnumHelper::IsSlime(_owner.GetEntityId());
    float bonus = _moveSpeedBonus;
    // The cobweb takes the place of the liquid penalty; the two are never added together.
    if (around.IsInCobweb())
        bonus -= wading ? WetCobwebDecrease : CobwebDecrease;
    else if (wading)
        bonus -= LiquidDecrease;
    return (body.isFlying ? body.horizontalFlySpeed : body.walkSpeed) *
           std::clamp(bonus, LowestSpeedBonus, HighestSpeedBonus);
}

bool EffectManager::Apply(const Item& item)
{
    // A dead owner or an item that is no consumable is refused before an effect is built.
    const ConsumableProperties& record = item.Properties().consumable;
    return IsAlive(&_owner) && record.consumableType != ConsumableType::None &&
           Apply(Consumable::Make(item.GetItemId(), record.totalDuration));
}

// Allows one running effect per buff. A second one either renews the first, in which case the new
// object is dropped without its instant effect or sound, or is refused. An effect joins the list
// only after its own Apply has succeeded.
bool EffectManager::Apply(std::shared_ptr<Consumable> effect)
{
    if (!effect)
        return false;
    if (const auto match = Find(effect->Properties().buffId)) {
        if (!match->Disposed()) {
            if (match->Properties().canReset)
                match->Reset();
            return match->Properties().canReset;
        }
        // One that ended in this tick is replaced, not renewed or refused: renewed, it would still be taken out at the
        // next tick, and the new one lost with it.
        TakeOut(match);
    }
    if (!effect->Apply(_owner, _mainInstance))
        return false;
    PlaySound(*effect);
    Add(effect);
    return true;
}

void EffectManager::Remove(BuffId id)
{
    if (const auto effect = Find(id))
        effect->Remove();
}

bool EffectManager::HasEffect(BuffId id) const
{
    // An ended effect may still be listed, so being found is not enough.
    const auto effect = Find(id);
    return effect && !effect->Disposed();
}

void EffectManager::Deserialize(const std::vector<std::shared_ptr<Consumable>>& effects)
{
    for (const auto& effect : effects) {
        // Null entries and repeats of a buff are skipped, so the first one wins. Effects without a
        // buff never match and all get in.
        if (!effect || Find(effect->Properties().buffId))
            continue;
        // Only the target is set. Going through Apply would grant the instant part, such as
        // healing, a second time on loading.
        effect->SetTarget(_owner);
        Add(effect);
    }
}

void EffectManager::Dispose()
{
    // Works from the newest to the oldest and only marks the effects. They stay listed, with their
    // modifiers, until a tick takes them out.
    const auto effects = Effects();
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect)
        (*effect)->Remove();
}

void EffectManager::ResetEffects()
{
    const auto effects = Effects();
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        // Listeners are told at once here, before the effect is marked, whereas Dispose leaves
        // that to TakeOut.
        EffectDeactivated.Raise(*effect);
        (*effect)->Remove();
    }
}

void EffectManager::OnTick(std::int64_t tick)
{
    // The loops run over their own copy, because TakeOut erases from the active list. An effect
    // added during the pass waits for the next tick.
    const auto effects = Effects();
    for (const auto& effect : effects)
        effect->Tick(tick);
    // Taking out comes after all effects have ticked, so the list does not shrink while one
    // effect's Tick looks for another, as the fire does for obsidian skin.
    for (const auto& effect : effects) {
        if (effect->Disposed())
            TakeOut(effect);
    }
}

void EffectManager::OnAccessoryEquiped(const Item* disarmed, const Item* equiped)
{
    if (disarmed)
        ApplyAccessory(disarmed->Properties().accessory, false);
    if (equiped)
        ApplyAccessory(equiped->Properties().accessory, true);
}

void EffectManager::TakeItemInHand(const Item* previous, const Item* now)
{
    // Swapping two other items leaves the flag alone; it changes only when an umbrella is put away
    // or taken up.
    if (IsUmbrellaItem(previous) || IsUmbrellaItem(now))
        _isUmbrella = IsUmbrellaItem(now);
}

// Effects without a buff are all different things, so none of them matches, rather than all counting as one kind,
// which would let a first healing potion refuse or swallow every other buffless item until it ends.
std::shared_ptr<Consumable> EffectManager::Find(BuffId id) const
{
    const auto found =
        std::ranges::find(_activeEffects, id, [](const auto& effect) { return effect->Properties().buffId; });
    return id == BuffId::None || found == _activeEffects.end() ? nullptr : *found;
}

void EffectManager::Add(const std::shared_ptr<Consumable>& effect)
{
    _activeEffects.push_back(effect);
    ApplyModifiers(effect->Properties().buffId, true);
    EffectActivated.Raise(effect);
}

void EffectManager::TakeOut(const std::shared_ptr<Consumable>& effect)
{
    // Taking out an effect that is no longer listed does nothing, so its modifiers cannot be
    // undone twice.
    if (std::erase(_activeEffects, effect) == 0)
        return;
    ApplyModifiers(effect->Properties().buffId, false);
    EffectDeactivated.Raise(effect);
}

// Sums are moved by the sign and must return to where they were: fire and a campfire together give
// -8 + 1 = -7, and -8 once the campfire ends. Flags, caps and factors are set outright, which
// works because a buff is listed only once.
void EffectManager::ApplyModifiers(BuffId id, bool starts)
{
    const int sign = starts ? 1 : -1;
    switch (id) {
    case BuffId::OnFire:
        // A start sets this flag, but an end does not clear it.
        _regenerationTimeReset |= starts;
        _preventRegeneration = starts;
        _regenerationBonus += sign * OnFireRegeneration;
        break;
    case BuffId::Burning:
        _regenerationTimeReset |= starts;
        _regenerationCounterCap = starts ? BUFFED_REGENERATION_COUNTER_CAP : BASE_REGENERATION_COUNTER_CAP;
        _regenerationBonus += sign * BurningRegeneration;
        _moveSpeedBonus -= static_cast<float>(sign) * BurningDecrease;
        break;
    case BuffId::CozyFire:
        _regenerationBonus += sign * CozyFireRegeneration;
        _baseRegenerationFactor = starts ? CozyFireFactor : 1;
        break;
    default: break;
    }
}

// Taking an accessory off must get the same values as putting it on, as each bonus is undone by
// subtracting it.
void EffectManager::ApplyAccessory(const AccessoryProperties& accessory, bool worn)
{
    // Negative points count as 0, so an accessory can never lower a bonus while worn.
    const auto share = [worn](float points) { return std::max(points, 0.0f) * (worn ? 1.0f : -1.0f); };
    _attackBonus += share(accessory.attackPoints);
    _moveSpeedBonus += share(accessory.movespeed);
    _regenerationValue += share(accessory.healthRegeneration);
    _defenceBonus += share(accessory.defencePoints);
    // The bonus and the maximum change together, since CrystalHeart subtracts the one from the
    // other to find the base.
    if (accessory.health > 0) {
        _healthBonus += share(accessory.health);
        _owner.StatsController().IncreaseMaxHealth(share(accessory.health));
    }
    // Factors multiply: 0.5 and 0.8 give 0.4, and removing the first divides back to 0.8. Values
    // of 0 are ignored, which also keeps the division valid.
    if (const float factor = accessory.chaseRangeMultiplier; factor > 0 && factor < 1)
        _chaseRangeMultiplier = worn ? _chaseRangeMultiplier * factor : _chaseRangeMultiplier / factor;
    if (accessory.accessoryType == AccessoryType::RingOfDoubleJump) {
        // Rings are counted, so taking off one of two still leaves the other in force.
        _doubleJumpRings += worn ? 1 : -1;
        _jumpHeight += share(accessory.jumpHeight);
    }
}

void EffectManager::PlaySound(const Consumable& effect) const
{
    ISoundController& sounds = _mainInstance.GetSoundController();
    if (effect.Properties().consumableType == ConsumableType::Potion)
        sounds.PlaySound(SoundType::ApplyPotion, _owner.TrPosition());
    if (effect.GetItemId() == ItemId::CrystalHeart || effect.GetItemId() == ItemId::ManaCrystal)
        sounds.PlaySound(SoundType::ApplyCrystalHeart, _owner.TrPosition());
}

} // namespace Quorvale
