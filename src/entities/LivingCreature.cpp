/*
 * Carries a creature from creation through spawning, ticking, damage and death back to the pool.
 * Create builds the record, the effect manager and, if none was set, the stats; both ways of
 * spawning then fill the record and meet in EnterPlay. A hit passes from ReceiveDamage to the
 * stats, whose DamageReceived signal leads to OnDamageReceived, so a fatal hit has already
 * disposed of the creature when ReceiveDamage goes on to show and report it. The subscriptions in
 * _alive last for one life: Spawn renews them and Dispose drops them. Because several steps can
 * end in disposal, the code asks Disposed() again after them.
 */
#include "entities/LivingCreature.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/IMainInstance.h"
#include "creatures/actions/CreatureAction.h"
#include "creatures/effects/IEffectManager.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/base/Log.h"
#include "engine/math/Math.h"
#include "entities/EntitySettings.h"
#include "entities/LivingCreatureController.h"
#include "entities/LivingCreatureStatsController.h"
#include "items/drops/DropManager.h"
#include "player/IPlayer.h"
#include "services/AnalyticsManager.h"
#include "ui/ISoundController.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

LivingCreature::LivingCreature() = default;
LivingCreature::~LivingCreature() = default;

void LivingCreature::Create(IMainInstance& mainInstance, EntityId entityId)
{
    Entity::Create(mainInstance, entityId);

    const EntitySettings& settings = Settings();
    // With Air the hand stays null, which the stats count as a weapon bonus of 0.
    if (settings.attack.weapon != ItemId::Air)
        _itemInHand = ItemSet::GetItemClone(settings.attack.weapon);
    _effectManager = MakeEffectManager(*this, mainInstance);
    _data = std::make_shared<LivingCreatureData>(entityId, settings.health.maxHealth, settings.health.maxHealth);
    _data->defense = settings.health.defence;
    // Stats handed over through SetStatsController before this point are kept.
    if (!_stats)
        _stats = std::make_unique<LivingCreatureStatsController>(*this);
}

void LivingCreature::CreateController(IMainInstance& mainInstance)
{
    SetMovementBaseData(Settings().movement);
    _controller = MakeController(mainInstance);
}

std::unique_ptr<LivingCreatureController> LivingCreature::MakeController(IMainInstance& mainInstance)
{
    return std::make_unique<LivingCreatureController>(*this, mainInstance);
}

void LivingCreature::Spawn(Vector2i cell, bool serialize)
{
    _serialize = serialize;
    _data->position = cell.ToVector2();
    // The maximum is reset as well, since IncreaseMaxHealth may have changed it in an earlier
    // life.
    _data->health = _data->maxHealth = Settings().health.maxHealth;
    EnterPlay();
}

// The chunk already has this creature in its file, so it is not to count as changed by the arrival.
void LivingCreature::SpawnFromSave(const LivingCreatureData& data)
{
    _serialize = false;
    *_data = data;
    EnterPlay();
    // EnterPlay can return with the creature disposed; such a creature must not be marked for
    // saving.
    _serialize = !Disposed();
}

void LivingCreature::EnterPlay()
{
    // Defence comes from the settings even after a load, replacing the value in the saved record.
    _data->defense = Settings().health.defence;
    SetTrPosition(_data->position);
    Spawn();
    if (Disposed())
        return;
    _controller->Enable();
    AnalyticsManager::Instance().SendEntitySpawned(GetEntityId());
}

void LivingCreature::Spawn()
{
    // Without this, a second spawn would leave the signals subscribed twice.
    _alive.Clear();
    _alive += _effectManager->EffectActivated.Subscribe(
        [this](const auto& effect) { _controller->HandleEffectActivation(*effect); });
    _alive += _effectManager->EffectDeactivated.Subscribe(
        [this](const auto& effect) { _controller->HandleEffectDeactivation(*effect); });
    _alive += _stats->DamageReceived.Subscribe(
        [this](ILivingCreature* attacker, DamageType type, bool died) { OnDamageReceived(attacker, type, died); });

    Entity::Spawn();
    if (!Disposed())
        _controller->LoadGO();
}

void LivingCreature::Teleport(Vector2i cell, std::function<void()> onComplete)
{
    IWorld& world = GetMainInstance().GetWorld();
    if (!world.GetChunk(cell))
        return;

    world.ClearSpawnPosition(*this, cell);
    SetTrPosition(cell.ToVector2());
    ForceUpdateCurrentPosition();
    if (onComplete)
        onComplete();
}

void LivingCreature::Dispose()
{
    // Death disposes of the creature on its own, so a later call from outside has to be harmless.
    if (Disposed())
        return;

    Entity::Dispose();
    // The action exits while the subscriptions and the controller are still there for its Exit to
    // use.
    SetActiveAction(nullptr);
    _alive.Clear();
    _controller->Disable();
    _controller->Dispose();
    // This comes last, because a pooled object may be handed out again.
    ReturnToPool();
}

void LivingCreature::OnPutToPool()
{
    Entity::OnPutToPool();
    // The manager exists only after Create.
    if (_effectManager)
        _effectManager->Dispose();
}

float LivingCreature::SpawnCost() const
{
    return Settings().spawnCost;
}

const BehaviourSettings& LivingCreature::Behaviour() const
{
    return Settings().behaviour;
}

const AttackSettings& LivingCreature::GetAttackSettings() const
{
    return Settings().attack;
}

void LivingCreature::SetStatsController(std::unique_ptr<ILivingCreatureStatsController> stats)
{
    _stats = std::move(stats);
}

void LivingCreature::SetHitDirection(Vector2 direction)
{
    _hitDirection = Math::Normalized(direction);
}

void LivingCreature::SetActiveAction(std::unique_ptr<CreatureAction> action)
{
    // The member is already empty while Exit runs, so ActiveAction() gives null there and the old
    // action can't be exited twice.
    if (auto previous = std::move(_activeAction)) {
        previous->Exit();
        CreatureAction::Release(std::move(previous));
    }
    // Stored before Enter, so that the action finds itself as the active one.
    _activeAction = std::move(action);
    if (_activeAction)
        _activeAction->Enter();
}

// Only kinds that fight replace this; being asked to attack otherwise is an error in the caller.
void LivingCreature::Attack(ILivingCreature&)
{
    Engine::Log::Error("{} does not fight, yet was asked to attack", GetEntityId());
}

// What the creature's move reads is fetched while it finds its way.
void LivingCreature::OnUpdated()
{
    if (_controller)
        _controller->Prefetch();
    Entity::OnUpdated();
}

void LivingCreature::OnTicked(std::int64_t tick)
{
    UpdateLight();
    _effectManager->OnTick(tick);
    // If ticking the effects ended in disposal, the stats are left alone.
    if (!Disposed())
        _stats->Tick(tick);
}

void LivingCreature::ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                                   float force)
{
    if (Disposed() || (damageType == DamageType::Lava && GetMovementBaseData().lavaImmunity))
        return;

    // Taken first: a fatal hit parks the creature far away.
    const Vector2 center = GetBounds().center;
    // Set before the stats take the damage, because a fatal hit plays the death with this
    // direction inside that call.
    SetHitDirection(hitDirection);
    // Each point of defence takes off half a point, but at least 1 gets through: damage 20 against
    // defence 10 deals 15, and damage 3 against the same defence deals 1 instead of -2.
    const float dealt = std::max(damage - _data->defense * 0.5f, 1.0f);
    // False means that the stats refused the hit, as they do for the dead, and then nothing is
    // shown or reported.
    if (!_stats->ReceiveDamage(dealt, attacker, damageType))
        return;

    _controller->VisualizeHit(hitDirection, force, dealt, center, Color{}, damageType);
    if (!_stats->IsAlive())
        ReportDeath(attacker, damageType);
}

// Only a player's kill is counted and has its weapon named. The attacker may be null, as when
// negative regeneration kills; the cast then gives null too and the killer is sent as None.
void LivingCreature::ReportDeath(ILivingCreature* attacker, DamageType damageType)
{
    IMainInstance& mainInstance = GetMainInstance();
    ItemId weapon = ItemId::Void;
    if (auto* player = dynamic_cast<IPlayer*>(attacker)) {
        player->AddKilledEntity(GetEntityId());
        mainInstance.GetWorld().GetWorldData().AddKilledEntity(GetEntityId());
        // Checked after both tallies have taken in this kill.
        mainInstance.GetSpawnManager().CheckBossSpawnConditions(*player, GetEntityId());
        if (player->ItemInHand())
            weapon = player->ItemInHand()->GetItemId();
    }
    AnalyticsManager::Instance().SendEntityDied(GetEntityId(), attacker ? attacker->GetEntityId() : EntityId::None,
                                                damageType, weapon);
}

// A saved creature leaves its chunk while it still counts as saved, so that the chunk is written without it.
void LivingCreature::OnDamageReceived(ILivingCreature*, DamageType, bool died)
{
    if (!died)
        return;

    // Kept from before Dispose moves the creature away, since the minimap is updated for this cell
    // at the very end.
    const Vector2i cell = CurrentPosWorld();
    SetOccupiedChunk(nullptr);
    _serialize = false;
    GetMainInstance().GetSoundController().PlaySound(SoundType::EntityDeath, cell.ToVector2());
    // Drop reads the current position, so it has to run before Dispose.
    Drop();
    SetActiveAction(nullptr);
    // The death needs the view, so it is played before Dispose shuts the controller down.
    _controller->Death(_hitDirection);
    Dispose();
    UpdatePositionOnMiniMap(cell, false);
}

void LivingCreature::Drop()
{
    std::vector<ItemPtr> loot;
    Helper::GetLoot(Settings().loot, loot);
    for (const ItemPtr& item : loot) {
        // The rolled list may hold null entries, which are passed over.
        if (item)
            GetMainInstance().GetDropManager().Drop(item, CurrentPosWorld().ToVector2(), true, true);
    }
}

void LivingCreature::UpdateStaticLight(Vector4 light)
{
    _controller->UpdateStaticLight(light);
}

void LivingCreature::AddToChunk()
{
    if (IChunk* chunk = OccupiedChunk())
        chunk->AddEntity(*this);
}

void LivingCreature::RemoveFromChunk()
{
    if (IChunk* chunk = OccupiedChunk())
        chunk->RemoveEntity(*this);
}

} // namespace Quorvale
