#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Routine.h"
#include "entities/DamageType.h"
#include "entities/EntityController.h"

#include <functional>

namespace Quorvale {

class Consumable;
class FloatingCombatText;
class LivingCreatureGO;

// Animates a creature by what it does and suffers. Whatever concerns the view is skipped while none is loaded.
class LivingCreatureController : public EntityController<LivingCreatureGO> {
public:
    LivingCreatureController(ILivingCreature& creature, IMainInstance& mainInstance);

    void Disable() override;
    void Dispose() override;
    void Move(const MovementUpdateData& data) override;

    // Plays the attack; its clip calls onStart at the blow and onFinish at the end. With onStart the arms follow the
    // target until then. Pending callbacks are dropped when the creature is disposed.
    void Attack(ILivingCreature& target, std::function<void()> onStart = {}, std::function<void()> onFinish = {});
    void Ult(ILivingCreature& target, std::function<void()> callback);
    void StopUlt();

    // The hurt sound, the damage number at `position`, and the knockback.
    void VisualizeHit(Vector2 hitDirection, float force, float damage, Vector2 position, Color color, DamageType type);
    // Input is ignored while the push lasts.
    void KnockBack(Vector2 direction, float force);
    virtual void Death(Vector2 hitDirection);
    virtual void Resurect() {}

    void HandleEffectActivation(const Consumable& effect);
    void HandleEffectDeactivation(const Consumable& effect);

    void SetFaceDirection(float x);
    bool IsFacingRight() const;
    // Where shots and rays start.
    Vector2 AttackPoint() const;
    // Whether no solid tile lies on the straight way to the box.
    bool CanReachTarget(const Bounds& target) const;

protected:
    void OnGOLoaded() override;

private:
    void PlayWalk(LivingCreatureGO& view, float direction);
    void Face(const ILivingCreature& target);
    void ShowDamage(int damage, Vector2 position, Color color, DamageType type);
    Engine::Routine AimArms(Engine::Handle<ILivingCreature> target);
    Engine::Routine Push(Vector2 direction, float force);

    ILivingCreature& _livingCreature;
    float _walkAnimationSpeedFactor = 0;
    Engine::RoutineHandle _knockbackTask;
    Engine::RoutineHandle _attackTask;
    Engine::Handle<FloatingCombatText> _rayText; // sums up the hits of a ray
};

// The angle in degrees by which a direction rises above the horizontal, whichever side it points to.
float Elevation(Vector2 direction);

} // namespace Quorvale
