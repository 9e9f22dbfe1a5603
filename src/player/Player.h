#pragma once

#include "entities/LivingCreature.h"
#include "items/Backpack.h"
#include "player/Accessory.h"
#include "player/Armor.h"
#include "player/IPlayer.h"

namespace Quorvale {

// The player as the world knows it: belongings, wounds, death and return, and the chunks that follow it.
// All that touches the screen is PlayerClient's. An object serves for one visit to a world.
class Player : public LivingCreature, public virtual IPlayer {
public:
    using LivingCreature::Create;
    void Create(std::shared_ptr<PlayerData> playerData) override;
    // At the position in its record; the arguments do not count.
    void Spawn(Vector2i cell, bool serialize) override;
    std::vector<std::function<void()>> PrepareSave() override;

    const std::string& PlayerId() const final;
    PlayerData& GetPlayerData() const final;
    PlayerController& GetPlayerController() const final;
    PlayerStatsController& GetPlayerStatsController() const final;
    IBackpack* GetBackpack() const final { return _backpack.get(); }
    IArmor* GetArmor() const final { return _armor.get(); }
    IAccessory* GetAccessory() const final { return _accessory.get(); }
    float FaceDirection() const final;
    BiomeId GetBiomeId() const final { return _biomeId; }
    void SetBiomeId(BiomeId biomeId);

    // Switches for developers.
    bool Fly() const { return GetMovementBaseData().isFlying; }
    void SetFly(bool fly);
    bool IgnoreCollisions() const { return GetMovementBaseData().ignoreCollision; }
    void SetIgnoreCollisions(bool ignore);
    bool Immortality() const { return _immortality; }
    void SetImmortality(bool immortal) { _immortality = immortal; }

    void TakeItemInHand(ItemPtr item) override;
    // Uses up one of the stack, which is in the backpack. False when it has no effect now.
    virtual bool ApplyPotion(ItemPtr item);

    void Attack(ILivingCreature& target) override;
    void ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                       float force) override;
    void AddKilledEntity(EntityId entityId) final;

    // Both take effect once the chunks around the target are loaded.
    void Resurect() override;
    void Teleport(Vector2i cell, std::function<void()> onComplete = {}) override;
    void ForceUpdateCurrentPosition() override;

protected:
    using LivingCreature::Spawn;
    std::unique_ptr<LivingCreatureController> MakeController(IMainInstance& mainInstance) override = 0;
    // Takes the belongings and effects out of the record.
    virtual void Load();
    void OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died) override;
    void RecalcBiome(Vector2i previousChunklet) override;
    Vector2i RespawnPosition() const;

private:
    void MoveChunk(MoveDirection direction) override;
    void UpdateStaticLight(Vector4 light) override;

    void FollowBiomeTiles();
    void UpdateBackpackOnEquipArmor(const ItemPtr& removed, const ItemPtr& equiped);
    void LoadBackpack();
    void LoadEffects();
    float DifficultyFactor(DamageType damageType) const;
    void DropHalfTheCoins();
    void RebuildAround(Vector2i cell, std::function<void()> onLoaded);
    void PlaceAt(Vector2i cell);

    std::unique_ptr<Backpack> _backpack;
    std::unique_ptr<Armor> _armor;
    std::unique_ptr<Accessory> _accessory;
    bool _immortality = false;
    BiomeId _biomeId = BiomeId::None;
    Vector2i _lastBiomePos{-32, -32}; // the chunklet that was left when the biome last changed
    Engine::Connection _onBiomeTileChanged;
};

} // namespace Quorvale
