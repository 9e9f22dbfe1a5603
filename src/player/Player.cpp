/*
 * Ties the player's saved record to its live belongings, stats and controller. Create has to come
 * first: it repairs the record, makes the containers and subscribes to them, so that Load equips
 * saved pieces through the same events as a live change. PrepareSave goes the other way, from the
 * containers into the record and then into a copy for the writer. Resurect and Teleport share one
 * path, which waits for the chunks before it places the player.
 */
#include "player/Player.h"

#include "catalogue/BiomeSet.h"
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/graphics/ShaderValues.h"
#include "items/ItemHelper.h"
#include "items/drops/DropManager.h"
#include "persistence/players/PlayerSerializer.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "rendering/ChunkletCuller.h"
#include "services/AnalyticsManager.h"
#include "world/IWorld.h"
#include "world/IWorldGenerator.h"
#include "world/WorldData.h"
#include "world/light/LightController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {

namespace {

constexpr Color WoundColor{1, 0, 0, 1};

// std::clamp hands a NaN back unchanged, because every comparison with it is false. A damaged
// number is therefore caught first and becomes the minimum.
float Within(float value, float min, float max)
{
    return std::isnan(value) ? min : std::clamp(value, min, max);
}

// The file may be old or damaged. Health may exceed the saved maximum by what accessories will add to that.
void Sanitize(PlayerData& data)
{
    using Stats = PlayerStatsController;
    // The maximum is settled first, since health falls back to it when the saved health is zero,
    // negative or NaN. In the same way maxMana comes before mana, which it bounds.
    data.maxHealth = Within(data.maxHealth, Stats::LowestMaxHealth, Stats::HighestMaxHealth);
    data.health = data.health > 0 ? std::min(data.health, Stats::HighestMaxHealth) : data.maxHealth;
    data.maxMana = Within(data.maxMana, Stats::MinManaCap, Stats::MaxManaCap);
    data.mana = Within(data.mana, 0, data.maxMana);
    data.oxygen = std::clamp(data.oxygen, 0, PlayerData::MaxOxygen);
    data.defense = 0;
    if (data.selectedId < 0 || data.selectedId >= Constants::HotbarSize)
        data.selectedId = 0;
}

// An empty slot goes into the record as Void, which Load skips.
ItemId IdOf(const ItemPtr& item)
{
    return item ? item->GetItemId() : ItemId::Void;
}

} // namespace

void Player::Create(std::shared_ptr<PlayerData> playerData)
{
    // Runs before the stats controller is made, and while playerData still points at the record:
    // the std::move below leaves it empty.
    Sanitize(*playerData);
    SetTrPosition(playerData->position);
    SetLivingCreatureData(std::move(playerData));
    SetStatsController(std::make_unique<PlayerStatsController>(*this));
    _backpack = std::make_unique<Backpack>();

    _armor = std::make_unique<Armor>();
    _armor->ArmorEquiped.Subscribe(*this, [this](const ItemPtr& disarmed, const ItemPtr& equiped, bool fromSave) {
        // Pieces that Load equips come from the record and were not in the backpack, so only a
        // live change may move items between the two.
        if (!fromSave)
            UpdateBackpackOnEquipArmor(disarmed, equiped);
        GetPlayerStatsController().UpdateArmor();
    });

    _accessory = std::make_unique<Accessory>();
    _accessory->AccessoryEquiped.Subscribe(*this,
                                           [this](const ItemPtr& disarmed, const ItemPtr& equiped, bool fromSave) {
                                               if (!fromSave)
                                                   UpdateBackpackOnEquipArmor(disarmed, equiped);
                                               GetEffectManager().OnAccessoryEquiped(disarmed.get(), equiped.get());
                                           });

    GetMainInstance().GetWorld().StartWorldBuilded.Subscribe(*this, [this] { FollowBiomeTiles(); });
}

void Player::Spawn(Vector2i, bool)
{
    Spawn();
    GetMainInstance().GetSpawnManager().Init(*this);
}

void Player::Load()
{
    PlayerData& data = GetPlayerData();
    LoadBackpack();
    for (const ItemId id : data.armorIds) {
        if (id != ItemId::Void)
            _armor->EquipArmor(ItemSet::GetItemClone(id), true);
    }
    for (const ItemId id : data.accessoryIds) {
        if (id != ItemId::Void)
            _accessory->EquipAccessory(ItemSet::GetItemClone(id), true);
    }
    // Comes after the accessories, whose bonus may make room for the saved health. With a saved
    // maximum of 100, health of 115 and a bonus of 20, the maximum is 120 by now and the 115
    // stays; without the bonus it is too high.
    if (data.health > data.maxHealth)
        StatsController().Restore();
    LoadEffects();
}

// Stacks whose slot is out of range or taken come last, into whatever is free.
void Player::LoadBackpack()
{
    std::vector<ItemPtr> displaced;
    for (const ItemRecord& record : GetPlayerData().inventoryItems) {
        const ItemPtr item = record.ToItem();
        if (!item)
            continue;
        const int slot = item->BackpackId();
        // When two records claim one slot, the first gets it and the second is set aside. The
        // displaced wait until this loop is done, or they could take a slot that a later record
        // names.
        if (slot >= 0 && slot < _backpack->Size() && !_backpack->Items()[slot])
            _backpack->AddItem(item, item->StackCount(), OriginOfItem::Backpack, slot);
        else
            displaced.push_back(item);
    }
    for (const ItemPtr& item : displaced)
        _backpack->AddItem(item, item->StackCount(), OriginOfItem::Backpack);
}

void Player::LoadEffects()
{
    std::vector<std::shared_ptr<Consumable>> effects;
    for (const EffectRecord& record : GetPlayerData().effects) {
        if (auto effect = Consumable::Make(record.itemId, record.duration))
            effects.push_back(std::move(effect));
    }
    GetEffectManager().Deserialize(effects);
}

std::vector<std::function<void()>> Player::PrepareSave()
{
    PlayerData& data = GetPlayerData();
    const IEffectManager& effects = GetEffectManager();
    data.isNew = false;

    data.inventoryItems.clear();
    for (const ItemPtr& item : _backpack->Items()) {
        if (item)
            data.inventoryItems.push_back(ItemRecord::Of(*item));
    }
    // Writes one id for each slot, in slot order and without a bounds check, so the arrays in the
    // record must be at least as long as the lists of slots.
    std::ranges::transform(_armor->ArmorItems(), data.armorIds.begin(), IdOf);
    std::ranges::transform(_accessory->AccessoryItems(), data.accessoryIds.begin(), IdOf);

    data.effects.clear();
    for (const auto& effect : effects.Effects()) {
        if (!effect->Disposed())
            data.effects.push_back({effect->GetItemId(), effect->Duration()});
    }

    // The maxima are saved without the effect manager's bonuses, since loading grants those again.
    // A maximum of 120 that includes a bonus of 20 is written as 100; 120 would grow to 140 on the
    // next load.
    const PlayerSerializer::LiveStats stats{.health = data.health,
                                            .maxHealth = data.maxHealth - effects.HealthBonus(),
                                            .mana = data.mana,
                                            .maxMana = data.maxMana - effects.ManaBonus()};
    // Capturing data by value copies the whole record, although data is a reference, so the job
    // does not read the live one while the game goes on changing it.
    return {[data, stats] { PlayerSerializer::Serialize(data, stats); }};
}

// Empty until the player is made from its record.
const std::string& Player::PlayerId() const
{
    static const std::string none;
    return HasLivingCreatureData() ? GetPlayerData().id : none;
}

PlayerData& Player::GetPlayerData() const
{
    return static_cast<PlayerData&>(GetLivingCreatureData());
}

PlayerController& Player::GetPlayerController() const
{
    // The cast is unchecked: a subclass's MakeController has to return a PlayerController.
    return static_cast<PlayerController&>(GetLivingCreatureController());
}

PlayerStatsController& Player::GetPlayerStatsController() const
{
    return static_cast<PlayerStatsController&>(StatsController());
}

float Player::FaceDirection() const
{
    return GetPlayerController().FaceDirection();
}

void Player::SetBiomeId(BiomeId biomeId)
{
    // std::exchange stores the new biome and returns the old one, so the event is raised only on a
    // real change, and its handlers already read the new value from GetBiomeId.
    if (std::exchange(_biomeId, biomeId) != biomeId)
        BiomeChanged.Raise(biomeId);
}

void Player::SetFly(bool fly)
{
    MovementBaseData movement = GetMovementBaseData();
    movement.isFlying = fly;
    SetMovementBaseData(movement);
}

void Player::SetIgnoreCollisions(bool ignore)
{
    MovementBaseData movement = GetMovementBaseData();
    movement.ignoreCollision = ignore;
    SetMovementBaseData(movement);
}

void Player::TakeItemInHand(ItemPtr item)
{
    // Taken before SetItemInHand, since the effect manager needs the old item afterwards. The
    // event is raised while ItemInHand still returns the old one.
    const ItemPtr previous = ItemInHand();
    ItemInHandChanged.Raise(previous, item);
    SetItemInHand(item);
    GetEffectManager().TakeItemInHand(previous.get(), item.get());
    GetPlayerController().TakeItemInHand(item.get());
}

// Nothing is drunk while the backpack is marked open.
bool Player::ApplyPotion(ItemPtr item)
{
    // Apply stands last because it is the test that acts. One piece is used up only when it
    // returns true.
    if (!item || _backpack->IsOpened() || item->Properties().consumable.consumableType == ConsumableType::None ||
        !GetEffectManager().Apply(*item))
        return false;
    _backpack->RemoveItem(item, 1, true);
    return true;
}

void Player::UpdateBackpackOnEquipArmor(const ItemPtr& removed, const ItemPtr& equiped)
{
    // The equipped piece leaves first, so that the slot it may free in a full backpack is there
    // for the piece coming back.
    if (equiped)
        _backpack->RemoveItem(equiped, 1, true);
    if (removed)
        Helper::StowOrThrow(*this, removed, OriginOfItem::Backpack, GetMainInstance());
}

void Player::Attack(ILivingCreature& target)
{
    const float knockback = ItemInHand() ? ItemInHand()->Properties().Knockback() : 0;
    target.ReceiveDamage(this, target.GetBounds().center - GetBounds().center, DamageType::Player,
                         StatsController().Attack(), knockback);
}

// In the tutorial a hit is shown and felt, but does no harm.
void Player::ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                           float force)
{
    ILivingCreatureStatsController& stats = StatsController();
    if (Disposed() || !stats.IsAlive())
        return;
    // Stored before the stats take the damage, because OnDamageReceived passes it on to Death.
    SetHitDirection(hitDirection);

    float dealt = 0;
    if (!GetMainInstance().GetWorld().GetWorldData().isTutorial) {
        // Half the defence is taken off, but at least 1 remains before the difficulty factor. With
        // defence 10, a damage of 20 becomes 15, and one of 4 becomes 1 instead of -1. An immortal
        // player goes on with 0.
        if (!_immortality)
            dealt = DifficultyFactor(damageType) * std::max(damage - stats.Defence() / 2, 1.0f);
        if (!stats.ReceiveDamage(dealt, attacker, damageType))
            return;
    }
    GetPlayerController().VisualizeHit(hitDirection, force, dealt, TrPosition(), WoundColor, damageType);
}

float Player::DifficultyFactor(DamageType damageType) const
{
    // The chosen difficulty does not change what a fall costs.
    if (damageType == DamageType::Falling)
        return 1;
    switch (GetMainInstance().GetWorld().GetWorldData().difficulty) {
    case Difficulty::Easy: return Constants::EasyDifficulty;
    case Difficulty::Hard: return Constants::HardDifficulty;
    default: return Constants::NormalDifficulty;
    }
}

void Player::AddKilledEntity(EntityId entityId)
{
    GetPlayerStatsController().AddKilledEntity(entityId);
}

void Player::OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died)
{
    if (!died)
        return;
    DropHalfTheCoins();
    AnalyticsManager::Instance().SendEntityDied(GetEntityId(), attacker ? attacker->GetEntityId() : EntityId::None,
                                                damageType, ItemId::Void);
    GetPlayerController().Death(HitDirection());
    GetEffectManager().Dispose();
}

void Player::DropHalfTheCoins()
{
    // Integer halving rounds down: 7 coins drop 3, and a single coin is kept. The clone may hold
    // fewer than asked for, so left shrinks by its real count. If a stack took at most 99, 250
    // would drop as 99, 99 and 52.
    for (int left = _backpack->GetItemCount(ItemId::GoldenCoin) / 2; left > 0;) {
        const ItemPtr coins = ItemSet::GetItemClone(ItemId::GoldenCoin, left);
        left -= coins->StackCount();
        _backpack->RemoveItem(coins, coins->StackCount(), false);
        GetMainInstance().GetDropManager().Drop(coins, CurrentPosWorld().ToVector2(), true, true);
    }
}

Vector2i Player::RespawnPosition() const
{
    return GetMainInstance().GetWorld().GetWorldData().GetSpawnInfo(PlayerId()).respawnPosition;
}

void Player::Resurect()
{
    const Vector2i cell = RespawnPosition();
    // Teleported comes last, so that its listeners find the player restored and in place.
    RebuildAround(cell, [this, cell] {
        StatsController().Restore();
        PlaceAt(cell);
        GetPlayerController().Resurect();
        Teleported.Raise();
    });
}

void Player::Teleport(Vector2i cell, std::function<void()> onComplete)
{
    GetPlayerController().Teleport();
    RebuildAround(cell, [this, cell, onComplete = std::move(onComplete)] {
        PlaceAt(cell);
        ChunkletCuller::Enable();
        if (onComplete)
            onComplete();
        Teleported.Raise();
    });
}

void Player::RebuildAround(Vector2i cell, std::function<void()> onLoaded)
{
    // Loading may outlast the player. The callbacks of both callers capture this, so the life
    // token is checked first and a late callback does nothing.
    GetMainInstance().GetWorldGenerator().RebuildForPlayer(CurrentPosChunk(), Helper::WorldToChunkPosition(cell),
                                                           [life = CurrentLife(), onLoaded = std::move(onLoaded)] {
                                                               if (life.IsAlive())
                                                                   onLoaded();
                                                           });
}

// A fall in progress ends here, or the difference in height between the two places would count towards it.
void Player::PlaceAt(Vector2i cell)
{
    GetMainInstance().GetWorld().ClearSpawnPosition(*this, cell);
    GetPlayerController().StopMoving();
    SetTrPosition(cell.ToVector2());
    // The position was set directly, so the current position and the surrounding blocks are
    // refreshed here at once.
    ForceUpdateCurrentPosition();
}

void Player::ForceUpdateCurrentPosition()
{
    LivingCreature::ForceUpdateCurrentPosition();
    GetPlayerController().GetSurroundingController().UpdateBlocks(TrPosition(), true, true);
}

void Player::MoveChunk(MoveDirection direction)
{
    if (direction != MoveDirection::Left && direction != MoveDirection::Right)
        return;
    IWorldGenerator& generator = GetMainInstance().GetWorldGenerator();
    generator.BuildX(*this, direction);
    generator.DestroyX(*this, direction);
}

void Player::UpdateStaticLight(Vector4 light)
{
    LivingCreature::UpdateStaticLight(light);
    // The back light depends on the world layer and not on the light passed in. The shader gets it
    // as a share of full light.
    const float backLight = LightController::GetLightForBack(CurrentWorldLayer());
    Engine::ShaderGlobals().SetFloat("_HeightSkyLight", backLight / LightData::Full);
}

void Player::FollowBiomeTiles()
{
    _onBiomeTileChanged = GetMainInstance().GetWorld().BiomeTileChanged.Subscribe([this](Vector2i chunklet) {
        // Neighbouring chunklets differ by one chunklet size, so this lets through the player's
        // own chunklet and the eight around it.
        const Vector2i offset = chunklet - CurrentPosChunklet();
        if (!Disposed() && std::abs(offset.x) <= Constants::ChunkletSizeX &&
            std::abs(offset.y) <= Constants::ChunkletSizeY)
            RecalcBiome(CurrentPosChunklet());
    });
    RecalcBiome(CurrentPosChunklet());
}

// Stepping back into the chunklet from which the biome was entered does not change it back, so that walking along a
// border does not make the music flicker.
void Player::RecalcBiome(Vector2i previousChunklet)
{
    const Vector2i chunklet = CurrentPosChunklet();
    const BiomeId biome = BiomeSet::GetBiome(this, CurrentWorldLayer());
    const bool jumped = chunklet.x - previousChunklet.x > Constants::ChunkletSizeX;
    // Say the biome border runs between chunklets A and B. Walking from A into B changes the biome
    // and stores A. Back in A, _lastBiomePos equals the chunklet, so B's biome stays. One chunklet
    // further on, the two differ again and A's biome returns.
    if (biome != _biomeId && (_lastBiomePos != chunklet || jumped)) {
        _lastBiomePos = previousChunklet;
        SetBiomeId(biome);
    }
}

} // namespace Quorvale
