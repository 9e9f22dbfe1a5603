/*
 * Runs the ray from the clip's event to its end. FireRay fills _ray, and OnTicked then picks the
 * phase: build-up, burning, and sweeping after the first miss. _ray holds a value only while the
 * ray is firing, so each step that can end it must be followed by a fresh test. StopRayAttack is
 * the common way out and calls the stored completion, which CancelUltimate drops beforehand.
 */
#include "creatures/bosses/DarkSpirit.h"

#include "creatures/Senses.h"
#include "creatures/actions/BossChases.h"
#include "creatures/bosses/DarkSpiritGO.h"
#include "creatures/strategies/HostileStrategies.h"
#include "engine/base/Time.h"
#include "rendering/particles/ParticleManager.h"
#include "ui/ISoundController.h"
#include "world/IWorld.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

namespace {

constexpr float StartRayDamage = 1;
constexpr float RayDamageIncrease = 0.05f; // a tick
constexpr int BuildUpTicks = 2;
constexpr float WideningPerTick = 0.1f;
// About 28.6 degrees a second. At a frame time of 0.02 seconds that is 0.57 degrees a tick, so the
// longest sweep takes 79 ticks.
constexpr float SweepSpeed = 0.5f * Math::Rad2Deg; // degrees a second, of which a tick takes one frame's worth
constexpr float LongestSweep = 45;                 // degrees
constexpr float SteepestRise = 0.8f;
constexpr float BlockBoxSize = 1.1f;

} // namespace

void DarkSpirit::UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete)
{
    // Stored before the clip is tried, because without a clip StopRayAttack must complete the
    // attack at once.
    _rayCallback = std::move(onComplete);
    if (!PlayUltimate(target, [this, attackPosition](ILivingCreature& aim) { FireRay(aim, attackPosition); }))
        StopRayAttack();
}

void DarkSpirit::CancelUltimate()
{
    // Cleared first, or StopRayAttack would report a cancelled attack as completed.
    _rayCallback = nullptr;
    StopRayAttack();
    HostileFlyingBoss::CancelUltimate();
}

void DarkSpirit::OnTargetDied()
{
    if (_ray)
        StopRayAttack();
    HostileFlyingBoss::OnTargetDied();
}

void DarkSpirit::FireRay(ILivingCreature& target, Vector2 attackPosition)
{
    const Vector2 eye = GetLivingCreatureController().AttackPoint();
    // Hits are reckoned from the eye's cell, while the first visible end below is measured from
    // the eye itself.
    const Vector2 origin = Helper::ToV2i(eye).ToVector2();
    const Vector2 direction = Towards(origin, attackPosition);
    // No direction means there is nothing to fire along, so the attack completes without a ray.
    if (direction == Vector2(0, 0)) {
        StopRayAttack();
        return;
    }
    // Fired at tick 100, the ray builds up through tick 102 and burns from 103.
    _ray = Ray{.target = &target,
               .origin = origin,
               .direction = direction,
               .buildUpEnd = CurrentTick(GetMainInstance()) + BuildUpTicks,
               .damage = StartRayDamage};
    if (DarkSpiritGO* view = View())
        view->EnableRay();
    const std::optional<float> length = target.GetBounds().IntersectRay(origin, direction);
    MoveRayEnd(length ? eye + Towards(eye, attackPosition) * std::max(*length, 0.0f) : FindRayCollision());
}

void DarkSpirit::OnTicked(std::int64_t tick)
{
    HostileFlyingBoss::OnTicked(tick);
    if (!_ray)
        return;
    ILivingCreature* target = _ray->target.Get();
    const Vector2i eye = Helper::ToV2i(GetLivingCreatureController().AttackPoint());
    // Losing sight of the target ends the ray just as its death does, in the build-up too.
    if (!IsAlive(target) ||
        !GetMainInstance().GetWorld().CanSeeTarget(eye, CenterCell(*target), GetAttackSettings().maxChaseDistance)) {
        StopRayAttack();
    } else if (tick <= _ray->buildUpEnd) {
        BuildUp(tick);
    } else {
        Burn(*target);
        if (_ray && _ray->sweep)
            Sweep();
    }
}

void DarkSpirit::BuildUp(std::int64_t tick)
{
    if (DarkSpiritGO* view = View())
        view->SetRaySpeed(WideningPerTick);
    // Sparks and sound wait for the last tick of the build-up, so a ray stopped earlier has no
    // sparks to hide.
    if (tick == _ray->buildUpEnd) {
        _ray->sparks = GetMainInstance().GetParticleManager().Show(_ray->end, ParticleType::RayHit, 0);
        GetMainInstance().GetSoundController().ActivateLaserSound(_ray->end, true);
    }
}

// The target's death ends the ray inside this call.
void DarkSpirit::Burn(ILivingCreature& target)
{
    const std::optional<float> length = target.GetBounds().IntersectRay(_ray->origin, _ray->direction);
    if (!length) {
        // A miss takes the damage back to its start. Only the first one sets the sweep, from the
        // ray's end towards the target's centre, and later misses do not aim it anew.
        _ray->damage = StartRayDamage;
        if (!_ray->sweep)
            _ray->sweep = Center(target) - _ray->end;
        return;
    }
    // Once the ray sweeps, its end is left to Sweep.
    if (!_ray->sweep)
        MoveRayEnd(_ray->origin + _ray->direction * std::max(*length, 0.0f));
    // The damage is raised before it is dealt, since dealing it may clear _ray. Hits in a row deal
    // 1, 1.05, 1.1 and so on.
    const float damage = std::exchange(_ray->damage, _ray->damage + RayDamageIncrease);
    target.ReceiveDamage(this, Center(target) - Center(*this), DamageType::Ray, damage, 0);
}

void DarkSpirit::Sweep()
{
    const float turn = SweepSpeed * Engine::Time::Delta();
    _ray->direction = Math::RotateTowards(_ray->direction, _ray->direction + *_ray->sweep, turn);
    // The whole step is counted, so the limit is reached even if the direction turned by less.
    _ray->sweptAngle += turn;
    MoveRayEnd(FindRayCollision());
    if (_ray->sweptAngle >= LongestSweep || _ray->direction.y > SteepestRise)
        StopRayAttack();
}

Vector2 DarkSpirit::FindRayCollision() const
{
    const Vector2 cell =
        GetMainInstance().GetWorld().FindCollisionPoint(_ray->origin, _ray->direction, _ray->target.Get()).ToVector2();
    // The found cell is narrowed to the face that the ray enters. If the ray misses the box, the
    // cell itself serves as the end.
    const std::optional<float> length = Bounds{cell, Vector2(BlockBoxSize)}.IntersectRay(_ray->origin, _ray->direction);
    return length ? _ray->origin + _ray->direction * std::max(*length, 0.0f) : cell;
}

void DarkSpirit::MoveRayEnd(Vector2 end)
{
    _ray->end = end;
    if (DarkSpiritGO* view = View())
        view->SetRayPos(end);
    if (_ray->sparks)
        GetMainInstance().GetParticleManager().Move(end, _ray->sparks);
}

void DarkSpirit::StopRayAttack()
{
    // The ray is taken out of the member before it is wound up, so a second call finds none.
    if (const std::optional<Ray> ray = std::exchange(_ray, std::nullopt)) {
        if (ray->sparks)
            GetMainInstance().GetParticleManager().Hide(ray->end, ParticleType::RayHit);
        GetMainInstance().GetSoundController().ActivateLaserSound(ray->end, false);
        if (DarkSpiritGO* view = View())
            view->DisableRay();
    }
    // Needed without a ray too, as the clip may have started and fired nothing.
    StopUltimateClip();
    // Emptied before the call, so the completion runs once and may set up another attack without
    // its callback being wiped.
    if (const Completion onComplete = std::exchange(_rayCallback, nullptr))
        onComplete();
}

DarkSpiritGO* DarkSpirit::View() const
{
    return dynamic_cast<DarkSpiritGO*>(GetLivingCreatureController().GetEntityGO());
}

std::unique_ptr<ICreatureActionStrategy> DarkSpirit::CreateStrategy()
{
    return std::make_unique<HostileFlyingDungeonGuardStrategy<ChaseDarkSpiritCreatureAction>>(*this);
}

} // namespace Quorvale
