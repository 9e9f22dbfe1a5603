#pragma once

#include "catalogue/ids/BuffId.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvale {

class Consumable;
class ILivingCreature;
class IMainInstance;
class Item;

// A creature's timed effects, and the bonuses that they and its accessories give.
class IEffectManager {
public:
    virtual ~IEffectManager() = default;

    Engine::Event<const std::shared_ptr<Consumable>&> EffectActivated;
    Engine::Event<const std::shared_ptr<Consumable>&> EffectDeactivated;

    // In order of application.
    virtual std::vector<std::shared_ptr<Consumable>> Effects() const = 0;

    // Tiles a second to add to the base speed; liquids and cobwebs make it negative.
    virtual float MoveSpeedBonus() const = 0;
    virtual float AttackBonus() const = 0;
    virtual float RegenerationValue() const = 0; // health a second
    virtual int RegenerationBonus() const = 0;
    virtual float BaseRegenerationFactor() const = 0;
    virtual int RegenerationTimeBonus() const = 0;
    virtual int RegenerationCounterCap() const = 0;
    virtual bool RegenerationTimeReset() const = 0;
    virtual bool PreventRegeneration() const = 0;
    virtual float DefenceBonus() const = 0;
    virtual float HealthBonus() const = 0;
    virtual float ManaBonus() const = 0;
    virtual float ChaseRangeMultiplier() const = 0;
    virtual bool IsUmbrella() const = 0;
    virtual bool IsDoubleJump() const = 0;
    virtual float JumpHeight() const = 0; // a share of the base height to add

    // False when nothing came of it, and the item is to be kept.
    virtual bool Apply(const Item& item) = 0;
    virtual bool Apply(std::shared_ptr<Consumable> effect) = 0;

    // An ended effect is taken out, with its modifiers, at the next tick.
    virtual void Remove(BuffId id) = 0;
    virtual bool HasEffect(BuffId id) const = 0;

    // Resumes saved effects without doing their work again.
    virtual void Deserialize(const std::vector<std::shared_ptr<Consumable>>& effects) = 0;

    // Both end every effect; ResetEffects also announces it at once.
    virtual void Dispose() = 0;
    virtual void ResetEffects() = 0;

    virtual void OnTick(std::int64_t tick) = 0;

    // Any of the items may be null.
    virtual void OnAccessoryEquiped(const Item* disarmed, const Item* equiped) = 0;
    virtual void TakeItemInHand(const Item* previous, const Item* now) = 0;

    virtual void DiscardRegenerationTimeReset() = 0;
};

std::unique_ptr<IEffectManager> MakeEffectManager(ILivingCreature& owner, IMainInstance& mainInstance);

} // namespace Quorvale
