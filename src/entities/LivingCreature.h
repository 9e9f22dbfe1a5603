#pragma once

#include "entities/Entity.h"
#include "entities/ILivingCreature.h"
#include "world/records/LivingCreatureData.h"

namespace Quorvale {

class CreatureAction;

// An entity that has health, effects and loot, and dies.
class LivingCreature : public Entity, public virtual ILivingCreature {
public:
    LivingCreature();
    ~LivingCreature() override;

    void Create(IMainInstance& mainInstance, EntityId entityId) override;
    void Spawn(Vector2i cell, bool serialize) override;
    void SpawnFromSave(const LivingCreatureData& data);
    // Does nothing, and does not call back, when the cell is not loaded.
    void Teleport(Vector2i cell, std::function<void()> onComplete = {}) override;
    void Dispose() override;
    void OnPutToPool() override;

    const ItemPtr& ItemInHand() const final { return _itemInHand; }
    float SpawnCost() const final;
    IBackpack* GetBackpack() const override { return nullptr; }
    IArmor* GetArmor() const override { return nullptr; }
    IAccessory* GetAccessory() const override { return nullptr; }
    IEffectManager& GetEffectManager() const final { return *_effectManager; }
    LivingCreatureController& GetLivingCreatureController() const final { return *_controller; }
    LivingCreatureData& GetLivingCreatureData() const final { return *_data; }
    ILivingCreatureStatsController& StatsController() const final { return *_stats; }
    const BehaviourSettings& Behaviour() const final;
    const AttackSettings& GetAttackSettings() const final;
    bool Serialize() const final { return _serialize; }
    // Of the last hit; unit length or zero.
    Vector2 HitDirection() const { return _hitDirection; }

    CreatureAction* ActiveAction() const { return _activeAction.get(); }
    // Exits and releases the old action, then enters the new one, which may be null.
    void SetActiveAction(std::unique_ptr<CreatureAction> action);

    virtual bool CanAttack() { return false; }
    virtual bool CanSeeTarget(ILivingCreature&) { return false; }
    void Attack(ILivingCreature& target) override;
    void CollissionAttack(ILivingCreature&) override {}
    void ReceiveDamage(ILivingCreature* attacker, Vector2 hitDirection, DamageType damageType, float damage,
                       float force) override;

    // Rolls the kind's loot and drops it at the creature's cell.
    void Drop();

protected:
    // Takes the movement data from the settings, then calls MakeController.
    void CreateController(IMainInstance& mainInstance) override;
    virtual std::unique_ptr<LivingCreatureController> MakeController(IMainInstance& mainInstance);

    // Also starts loading the view.
    void Spawn() override;
    void OnUpdated() override;
    void OnTicked(std::int64_t tick) override;
    virtual void OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died);

    void UpdateStaticLight(Vector4 light) override;
    void AddToChunk() override;
    void RemoveFromChunk() override;

    void SetItemInHand(ItemPtr item) { _itemInHand = std::move(item); }
    void SetLivingCreatureData(std::shared_ptr<LivingCreatureData> data) { _data = std::move(data); }
    bool HasLivingCreatureData() const { return _data != nullptr; }
    void SetStatsController(std::unique_ptr<ILivingCreatureStatsController> stats);
    void SetHitDirection(Vector2 direction);

private:
    void EnterPlay();
    void ReportDeath(ILivingCreature* attacker, DamageType damageType);

    bool _serialize = false;
    Vector2 _hitDirection{0, 0};
    ItemPtr _itemInHand;
    std::shared_ptr<LivingCreatureData> _data;
    std::unique_ptr<ILivingCreatureStatsController> _stats;
    std::unique_ptr<IEffectManager> _effectManager;
    std::unique_ptr<LivingCreatureController> _controller;
    std::unique_ptr<CreatureAction> _activeAction;
    Engine::Connections _alive;
};

} // namespace Quorvale
