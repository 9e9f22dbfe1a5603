#pragma once

#include "engine/scene/Routine.h"
#include "entities/views/LivingCreatureGO.h"

namespace Quorvale {

class Item;
class ItemInHandVisualizer;
class PlayerArmorController;

// The player's body, with the armour on the same bones and the held item in its hand. Layer 0 of its rig moves the
// body and layer 1 the arms that use the item, which is in sight only while it is used.
class PlayerGO final : public LivingCreatureGO {
public:
    explicit PlayerGO(EntityId entityId);
    ~PlayerGO() override;

    void Dispose() override;

    // Any of the items may be null.
    void SetItem(const Item* itemInHand);
    void UpdateArmor(const Item* disarmed, const Item* equiped);
    void UpdateItemState(bool showParticles);
    // The opacity of the whole player.
    void UpdateVisibility(float intensity);

    // Switched off, the clip still plays to the end of its loop.
    void PlayAttackAnimation(const Item* item, bool activate);
    void PlayAttack(std::function<void()> start, std::function<void()> finish) override;
    // A bow or a cannon shoots with its attack clip, so only a thrown item (no weapon) plays a throw here; any other
    // weapon throws std::out_of_range. The angle is not needed: the arms are aimed by RotateArms.
    void Shoot(const Item* weapon, float angle);
    // Aims a spear, a bow or a cannon by that many degrees above the horizontal.
    void RotateArms(float angle);
    void PlayFall(bool isFalling);
    void PlayDeath(Vector2 hitDirection) override;
    void Resurect();

    Vector2 ItemInHandPosition() const;
    ItemInHandVisualizer& ItemInHand() const { return *_itemInHandVisualizer; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowHit() override;
    bool HasHealthbar() const override { return false; }
    std::int64_t FirstDrawingOrder() const override;

    void TakeInHand(std::string_view hand);
    void ActivateUmbrella();
    void StopAttack();
    void StopRunningAnimation();
    Engine::Routine DelayedStopAttack(int framesToBegin);
    Engine::Routine HitCor();
    void SetAlpha(float alpha);
    void SetBodyAlpha(float alpha);
    bool HoldsUmbrella() const;

    ItemInHandVisualizer* _itemInHandVisualizer = nullptr;
    std::unique_ptr<PlayerArmorController> _playerArmorController;
    float _invisibilityIntensity = 1;
    bool _attackAnimationRuns = false;
    Engine::RoutineHandle _delayedStopAttack;
    Engine::RoutineHandle _blink;
};

} // namespace Quorvale
