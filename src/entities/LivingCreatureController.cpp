/*
 * Turns what happens to a creature into animation, floating numbers and knockback. Calls from the
 * creature are passed to the view if one is loaded; OnGOLoaded brings a late view up to date with
 * the health and effects it missed. Two routines run across frames: one aims the arms until an
 * attack reaches its blow, the other pushes the creature after a hit and keeps its movement
 * switched off meanwhile. Both handles are kept so that a new attack or push replaces the running
 * one, and Dispose stops them. VisualizeHit can also arrive after a fatal hit has disposed of the
 * creature, which the knockback and ray text code allow for.
 */
#include "entities/LivingCreatureController.h"

#include "catalogue/TileSettings.h"
#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "entities/EntitySettings.h"
#include "entities/ILivingCreature.h"
#include "entities/ILivingCreatureStatsController.h"
#include "entities/views/LivingCreatureGO.h"
#include "persistence/settings/PrefsManager.h"
#include "ui/IFloatingTextManager.h"
#include "ui/floating/FloatingCombatText.h"
#include "world/IWorld.h"

#include <utility>

namespace Quorvale {

namespace {

// Horizontal input weaker than this counts as standing still.
constexpr float IdleInput = 0.05f;
constexpr float KnockbackSpeedPerForce = 4;
constexpr float KnockbackSeconds = 0.5f;
// A push ends at whichever limit comes first: at 60 frames per second the 15 frames are over after
// 0.25 s, at 20 the half second is over after 10 frames.
constexpr int KnockbackFrames = 15;

} // namespace

float Elevation(Vector2 direction)
{
    // Dropping the sign of x folds left onto right, so (-1, 1) and (1, 1) both give 45.
    return Math::AngleOf({std::abs(direction.x), direction.y});
}

LivingCreatureController::LivingCreatureController(ILivingCreature& creature, IMainInstance& mainInstance)
    : EntityController(creature, mainInstance), _livingCreature(creature)
{
}

// Effects that started while no view was loaded were skipped by HandleEffectActivation, so they
// are replayed here, and the current health is sent once because the signal reports only later
// changes.
void LivingCreatureController::OnGOLoaded()
{
    LivingCreatureGO* view = GetEntityGO();
    if (!view)
        return;

    ILivingCreatureStatsController& stats = _livingCreature.StatsController();
    stats.HealthChanged.Subscribe(*view, [view](float current, float max) { view->UpdateHealth(current, max); });
    view->UpdateHealth(stats.Health(), stats.MaxHealth());
    // Converts the cooldown from ticks to seconds; the cast keeps the fraction.
    view->AdjustAttackSpeed(static_cast<float>(_livingCreature.GetAttackSettings().attackCooldown) /
                            IFrameEvents::TicksInSecond());
    for (const auto& effect : _livingCreature.GetEffectManager().Effects()) {
        if (!effect->Disposed())
            HandleEffectActivation(*effect);
    }
}

void LivingCreatureController::Disable()
{
    EntityController::Disable();
    _knockbackTask.Stop();
    // Zero differs from any ordinary factor, so the next walk sets the animation speed afresh.
    _walkAnimationSpeedFactor = 0;
}

void LivingCreatureController::Dispose()
{
    EntityController::Dispose();
    _knockbackTask.Stop();
    _attackTask.Stop();
    _rayText.Reset();
}

void LivingCreatureController::Move(const MovementUpdateData& data)
{
    const float horizontal = data.horizontalInput;
    const float vertical = data.verticalInput;
    if (LivingCreatureGO* view = GetEntityGO()) {
        if (std::abs(horizontal) < IdleInput && vertical == 0)
            view->PlayIdle();
        else
            PlayWalk(*view, horizontal);
    }

    // The rope is checked before and after the move, so the frame in which the creature lets go
    // still reaches PlayClimb, with isOnRope false.
    const bool wasOnRope = GetMovementController().IsOnRope();
    EntityController::Move(data);
    const bool isOnRope = GetMovementController().IsOnRope();
    if (!wasOnRope && !isOnRope)
        return;
    if (LivingCreatureGO* view = GetEntityGO())
        view->PlayClimb(horizontal, vertical, isOnRope);
}

void LivingCreatureController::PlayWalk(LivingCreatureGO& view, float direction)
{
    const MovementBaseData& movement = _livingCreature.GetMovementBaseData();
    const float base = movement.isFlying ? movement.horizontalFlySpeed : movement.walkSpeed;
    // A base speed of 4 with a bonus of 1 gives 1.25, so the legs keep pace with the body. A base
    // of 0 would divide by zero and counts as 1.
    const float factor = base == 0 ? 1 : (base + _livingCreature.GetEffectManager().MoveSpeedBonus()) / base;
    // Stores the new factor and compares it with the old one, so the view is told only of changes.
    if (std::exchange(_walkAnimationSpeedFactor, factor) != factor) {
        const float speed = _livingCreature.Settings().movement.walkAnimationSpeed * factor;
        // A slowdown that takes the speed to zero or below falls back to 1.
        view.SetWalkAnimationSpeed(speed > 0 ? speed : 1);
    }
    view.PlayWalk(direction);
}

void LivingCreatureController::Attack(ILivingCreature& target, std::function<void()> onStart,
                                      std::function<void()> onFinish)
{
    std::function<void()> started;
    if (onStart) {
        // Two aiming routines would both turn the arms.
        _attackTask.Stop();
        _attackTask = Engine::StartRoutine(_livingCreature, AimArms(target));
        // The wrapper runs onStart while the arms are still aimed and ends the aiming afterwards.
        started = [this, onStart = std::move(onStart)] {
            onStart();
            _attackTask.Stop();
        };
    } else {
        Face(target);
    }

    if (LivingCreatureGO* view = GetEntityGO())
        view->PlayAttack(std::move(started), std::move(onFinish));
}

// The near arm bends less the further down the target is.
Engine::Routine LivingCreatureController::AimArms(Engine::Handle<ILivingCreature> target)
{
    // The handle becomes empty when the target is gone, which ends the aiming.
    while (target) {
        Face(*target);
        const float angle = Elevation(target->TrPosition() - _livingCreature.TrPosition());
        // At -50 degrees the factor is 0.5, so the near arm turns to -25 and the other to -50.
        // From 0 upwards the factor is held at 1 and both arms get the same angle.
        if (LivingCreatureGO* view = GetEntityGO())
            view->SetArmsRotations(angle * std::min(angle / 100 + 1, 1.0f), angle);
        co_await Engine::NextFrame{};
    }
}

void LivingCreatureController::Ult(ILivingCreature& target, std::function<void()> callback)
{
    _attackTask.Stop(); // the attack it cuts short will never reach its blow
    if (LivingCreatureGO* view = GetEntityGO()) {
        Face(target);
        view->PlayUltAttack(std::move(callback));
    }
}

void LivingCreatureController::StopUlt()
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->StopUltAttack();
}

void LivingCreatureController::VisualizeHit(Vector2 hitDirection, float force, float damage, Vector2 position,
                                            Color color, DamageType type)
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->VisualizeHit(GetMainInstance().GetPrefsManager().SoundComponent.Get());
    // The limit keeps the number within the range of int, since converting a larger float is
    // undefined. Fractions are cut off: 7.9 shows as 7.
    ShowDamage(static_cast<int>(std::min(damage, 1e9f)), position, color, type);
    // Full resistance would give a push of speed 0 that still switched movement off.
    if (_livingCreature.GetMovementBaseData().knockbackResistance < 1)
        KnockBack(hitDirection, force);
}

void LivingCreatureController::ShowDamage(int damage, Vector2 position, Color color, DamageType type)
{
    IFloatingTextManager& texts = GetMainInstance().GetFloatingTextManager();
    if (type != DamageType::Ray) {
        texts.ShowFloatingCombatText(std::to_string(damage), position, color);
        return;
    }

    // The hits of a ray share one text, made at the first hit or when the earlier text has gone.
    if (!_rayText)
        _rayText = texts.ShowFloatingCombatText("0", position, color);
    if (_rayText)
        _rayText->UpdateDamageValue(damage);
    // After a fatal hit Dispose has already run, and this call may have made a new text since.
    // Letting go of it here keeps it out of the creature's next life.
    if (_livingCreature.Disposed())
        _rayText.Reset();
}

void LivingCreatureController::KnockBack(Vector2 direction, float force)
{
    if (force <= 0 || _livingCreature.Disposed() || !_livingCreature.StatsController().IsAlive())
        return;
    // A push cut short never gets to switch movement back on; the one started next does so at its
    // end.
    _knockbackTask.Stop();
    _knockbackTask = Engine::StartRoutine(_livingCreature, Push(Math::Normalized(direction), force));
}

// Fliers and fish go the way of the blow; all others are thrown up and away from it.
Engine::Routine LivingCreatureController::Push(Vector2 direction, float force)
{
    // Copied, so that the push keeps the same rules through all its frames.
    const MovementBaseData body = _livingCreature.GetMovementBaseData();
    const PushOptions options{.isFlying = body.isFlying, .isUmbrella = _livingCreature.GetEffectManager().IsUmbrella()};
    // Force 3 against a resistance of 0.25 gives 4 * 3 * 0.75 = 9 tiles per second. It slows by
    // 4.5 per second, so about 6.75 is left after half a second.
    float speed = KnockbackSpeedPerForce * force * (1 - body.knockbackResistance);
    const float deceleration = speed / 2;

    MovementController& movement = GetMovementController();
    movement.SetEnabled(false);
    float timeLeft = KnockbackSeconds;
    for (int frame = 0; frame < KnockbackFrames && timeLeft > 0; ++frame) {
        Vector2 push = direction * speed;
        // Only the side of the blow matters here: direction (0.6, 0.8) at speed 9 gives (9, 9).
        // The first frame lifts even a standing creature; later the upward part is dropped once it
        // is on the ground.
        if (!body.isFlying && !body.isSwimming)
            push = {Math::Sign(direction.x) * speed, frame > 0 && movement.IsGrounded() ? 0 : speed};
        movement.Move(_livingCreature.TrPosition(), push, options);

        co_await Engine::NextFrame{};
        speed -= Engine::Time::Delta() * deceleration;
        timeLeft -= Engine::Time::Delta();
    }
    // Returns to the controller's own state, which need not be enabled.
    movement.SetEnabled(IsEnabled());
}

void LivingCreatureController::Death(Vector2 hitDirection)
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->PlayDeath(hitDirection);
    GetMovementController().Reset();
}

void LivingCreatureController::HandleEffectActivation(const Consumable& effect)
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->AddBuff(effect.Properties().buffId);
}

void LivingCreatureController::HandleEffectDeactivation(const Consumable& effect)
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->RemoveBuff(effect.Properties().buffId);
}

void LivingCreatureController::Face(const ILivingCreature& target)
{
    // A target exactly above or below counts as being on the left.
    SetFaceDirection(target.GetBounds().center.x > _livingCreature.GetBounds().center.x ? 1 : -1);
}

void LivingCreatureController::SetFaceDirection(float x)
{
    if (LivingCreatureGO* view = GetEntityGO())
        view->SetFaceDirection(x);
}

bool LivingCreatureController::IsFacingRight() const
{
    const LivingCreatureGO* view = GetEntityGO();
    // Without a view the creature counts as facing right.
    return !view || view->IsFacingRight();
}

Vector2 LivingCreatureController::AttackPoint() const
{
    const LivingCreatureGO* view = GetEntityGO();
    return view ? view->AttackPoint() : _livingCreature.GetBounds().center;
}

// Whole steps can pass over a narrow target, so the walk also ends at the target's centre.
bool LivingCreatureController::CanReachTarget(const Bounds& target) const
{
    const IWorld& world = GetMainInstance().GetWorld();
    Vector2 point = _livingCreature.TrPosition();
    const Vector2 step = Math::Normalized(target.center - point);
    // `left` limits the steps: a distance of 3.4 allows four. At distance 0 the loop is skipped
    // and the target counts as reached.
    for (float left = glm::distance(point, target.center); left > 0 && !target.Contains(point); --left) {
        point += step;
        // The creature's own tile isn't tested. The tile stepped into is tested before the box, so
        // a solid tile at the box's edge blocks the way too.
        if (world.GetTileData(Helper::ToV2i(point)).GetTileSettings().IsCollider())
            return false;
    }
    return true;
}

} // namespace Quorvale
