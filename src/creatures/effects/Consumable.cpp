/*
 * Implements the effects that items have on a creature, from instant healing to lasting buffs, and
 * the countdown they share. Make turns an item id into the matching class. Apply then sets the
 * target and runs TakeEffect once, and its result tells the caller whether the item did anything.
 * After that Tick counts down until the effect is marked as disposed; its owner is expected to
 * take it out of the list.
 */
#include "creatures/effects/Consumable.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "creatures/Senses.h"
#include "creatures/effects/IEffectManager.h"
#include "creatures/spawning/ISpawnManager.h"
#include "player/IPlayer.h"
#include "player/PlayerStatsController.h"
#include "ui/IFloatingTextManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <string>

namespace Quorvale {

namespace {

constexpr Color HealthColor{0.35f, 1, 0.35f, 1};
constexpr Color ManaColor{0.35f, 0.55f, 1, 1};

// Shows the amount it is given, which is the effect's nominal value and not a measured change in
// health or mana.
void ShowGain(IMainInstance& mainInstance, const ILivingCreature& target, int amount, Color color)
{
    mainInstance.GetFloatingTextManager().ShowFloatingCombatText(std::to_string(amount), Center(target), color);
}

template <int HealthValue>
class Healing final : public Consumable {
    using Consumable::Consumable;

    bool TakeEffect(ILivingCreature& target, IMainInstance& mainInstance) override
    {
        target.StatsController().UpdateHealth(HealthValue);
        ShowGain(mainInstance, target, HealthValue, HealthColor);
        return true;
    }
};

using HealingPotion = Healing<100>;
using LesserHealingPotion = Healing<50>;
using MushroomPotion = Healing<15>;

class CrystalHeart final : public Consumable {
    using Consumable::Consumable;
    static constexpr int Health = 30;

    bool TakeEffect(ILivingCreature& target, IMainInstance& mainInstance) override
    {
        ILivingCreatureStatsController& stats = target.StatsController();
        // The bonus from accessories is left out, so that worn items do not use up the room for
        // crystals: a maximum of 130 with a bonus of 30 counts as 100 against the cap.
        if (stats.MaxHealth() - target.GetEffectManager().HealthBonus() < Constants::MaxPlayerHealth)
            stats.IncreaseMaxHealth(Health);
        else if (stats.Health() >= stats.MaxHealth())
            return false;
        stats.UpdateHealth(Health);
        ShowGain(mainInstance, target, Health, HealthColor);
        return true;
    }
};

class ManaCrystal final : public Consumable {
    using Consumable::Consumable;
    static constexpr int Mana = 20;

    bool TakeEffect(ILivingCreature& target, IMainInstance& mainInstance) override
    {
        // Mana belongs to the player's own stats controller, so any other creature makes the
        // effect fail.
        const auto* player = dynamic_cast<IPlayer*>(&target);
        if (!player)
            return false;
        PlayerStatsController& stats = player->GetPlayerStatsController();
        // Follows the same rule as health: the mana bonus is taken off before the comparison, and
        // at the cap the crystal only refills.
        if (stats.MaxMana() - target.GetEffectManager().ManaBonus() < Constants::MaxPlayerMana)
            stats.IncreaseMaxMana(Mana);
        else if (stats.Mana() >= stats.MaxMana())
            return false;
        stats.UpdateMana(Mana);
        ShowGain(mainInstance, target, Mana, ManaColor);
        return true;
    }
};

class ObsidianSkinPotion final : public Consumable {
    using Consumable::Consumable;

    bool TakeEffect(ILivingCreature& target, IMainInstance&) override
    {
        for (const auto& effect : target.GetEffectManager().Effects()) {
            const BuffId buff = effect->Properties().buffId;
            // An effect that has already ended can still be in the list, so it is passed over.
            // Remove merely marks the one found, which leaves the list itself unchanged here.
            if (!effect->Disposed() && (buff == BuffId::OnFire || buff == BuffId::Burning)) {
                effect->Remove();
                break;
            }
        }
        // Success does not depend on a fire having been put out, because the potion also stays on
        // as a buff that OnFireDebuff looks for.
        return true;
    }
};

class RecalPotion final : public Consumable {
    using Consumable::Consumable;

    bool TakeEffect(ILivingCreature& target, IMainInstance& mainInstance) override
    {
        // The destination comes from the spawn record stored under this player's own id.
        if (auto* player = dynamic_cast<IPlayer*>(&target))
            player->Teleport(mainInstance.GetWorld().GetWorldData().GetSpawnInfo(player->PlayerId()).respawnPosition);
        return true;
    }
};

template <EntityId Boss>
class SummonItem final : public Consumable {
    using Consumable::Consumable;
    static constexpr int Distance = 10;

    bool TakeEffect(ILivingCreature& target, IMainInstance& mainInstance) override
    {
        const auto* player = dynamic_cast<IPlayer*>(&target);
        if (!player)
            return false;
        // The boss appears ten cells to the side the player faces, at the player's height. A
        // facing of 0 counts as right: from x = 50 that is 60, and facing left it is 40.
        const Vector2i ahead(player->FaceDirection() >= 0 ? Distance : -Distance, 0);
        // When nothing could be spawned the result is false, and the effect counts as refused.
        return mainInstance.GetSpawnManager().SpawnEntity(Boss, player->CurrentPosWorld() + ahead, false) != nullptr;
    }
};

class OnFireDebuff final : public Consumable {
    using Consumable::Consumable;

    void Tick(std::int64_t tick) override
    {
        const ILivingCreature& target = *Target();
        // Water and obsidian skin are checked on every tick, so a fire goes out as soon as either
        // applies, however much time it has left.
        const bool quenched =
            Surroundings(target).IsInWater() || target.GetEffectManager().HasEffect(BuffId::ObsidianSkin);
        // Testing Disposed first keeps Remove from raising DurationChanged again for a fire that
        // has already ended. The base Tick below then returns at once.
        if (!Disposed() && (!IsAlive(&target) || quenched))
            Remove();
        Consumable::Tick(tick);
    }
};

// Lasts until it is removed.
class LastingEffect final : public Consumable {
    using Consumable::Consumable;

    // The base Tick would end an effect with a duration of 0 on its first call. Doing nothing
    // keeps it alive and its duration unchanged until Remove.
    void Tick(std::int64_t) override {}
};

} // namespace

// Picks the class by item id and hands it the item's record with the given ticks. Null comes back
// both for an id without an item and for an item without a case here, so callers must test the
// result. A new effect needs its own case.
std::shared_ptr<Consumable> Consumable::Make(ItemId itemId, int duration)
{
    const ConstItemPtr item = ItemSet::GetItem(itemId);
    if (!item)
        return nullptr;
    const ConsumableProperties& record = item->Properties().consumable;
    switch (itemId) {
    case ItemId::HealingPotion: return std::make_shared<HealingPotion>(itemId, record, duration);
    case ItemId::LesserHealingPotion: return std::make_shared<LesserHealingPotion>(itemId, record, duration);
    case ItemId::Mushroom: return std::make_shared<MushroomPotion>(itemId, record, duration);
    case ItemId::CrystalHeart: return std::make_shared<CrystalHeart>(itemId, record, duration);
    case ItemId::ManaCrystal: return std::make_shared<ManaCrystal>(itemId, record, duration);
    case ItemId::ObsidianSkinPotion: return std::make_shared<ObsidianSkinPotion>(itemId, record, duration);
    case ItemId::RecallPotion: return std::make_shared<RecalPotion>(itemId, record, duration);
    case ItemId::SpiritInBottle: return std::make_shared<SummonItem<EntityId::DarkSpirit>>(itemId, record, duration);
    case ItemId::WyvernEgg: return std::make_shared<SummonItem<EntityId::Wyvern>>(itemId, record, duration);
    case ItemId::OnFire: return std::make_shared<OnFireDebuff>(itemId, record, duration);
    case ItemId::ManaRegeneration: return std::make_shared<LastingEffect>(itemId, record, duration);
    // These two come and go with their source, and having no time left keeps them out of the saves.
    case ItemId::Burning:
    case ItemId::CozyFire: return std::make_shared<LastingEffect>(itemId, record, 0);
    default: return nullptr;
    }
}

// Builds a fresh object through Make and copies the state over. TakeEffect is not run, so copying
// a healing potion heals nobody.
std::shared_ptr<Consumable> Consumable::Clone() const
{
    auto copy = Make(_itemId, _duration);
    if (copy) {
        copy->_disposed = _disposed;
        copy->_target = _target;
    }
    return copy;
}

bool Consumable::Apply(ILivingCreature& target, IMainInstance& mainInstance)
{
    // The target is set before TakeEffect and stays set even if the effect is refused. Tick in
    // OnFireDebuff relies on it.
    SetTarget(target);
    return TakeEffect(target, mainInstance);
}

void Consumable::Remove()
{
    // The state changes before the event goes out, so a subscriber already sees the effect as
    // ended.
    _duration = 0;
    _disposed = true;
    DurationChanged.Raise(0, _properties.totalDuration);
}

void Consumable::Tick(std::int64_t)
{
    if (_disposed)
        return;
    // With 1 tick left this raises (0, total) and the effect ends in the same call. With 0 left it
    // ends without an event.
    if (_duration > 0)
        DurationChanged.Raise(--_duration, _properties.totalDuration);
    if (_duration <= 0)
        _disposed = true;
}

} // namespace Quorvale
