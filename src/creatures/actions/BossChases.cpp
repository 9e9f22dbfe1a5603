/*
 * Steers bosses towards their target and decides when a special attack interrupts the chase. Each
 * Chase call is one tick: it counts the cooldowns down, goes on with an attack under way, and
 * otherwise moves or starts a new one. Cooldowns therefore stand still while Chase is not called.
 * Most attacks end through a callback given to UltimateAttack, which holds a bare pointer to the
 * action, so the boss must not call it once the action is gone.
 */
#include "creatures/actions/BossChases.h"

#include "creatures/Senses.h"
#include "creatures/bosses/HostileBoss.h"
#include "entities/MovementUpdateData.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr float WyvernAttackDistance = 10;
constexpr int WyvernHoverTicks = 10;
constexpr int RushDuration = 20;
constexpr float RushInput = 2;
constexpr float RayDistance = 15;
constexpr int PassTicks = 40;
constexpr int RangedBossStuckDuration = 60;

void CountDown(int& ticks)
{
    if (ticks > 0)
        --ticks;
}

} // namespace

template <class TChase>
void BossChase<TChase>::Exit()
{
    // Asked before the base's Exit, while the action can still tell that it was running.
    if (this->IsRunning())
        Boss().CancelUltimate();
    TChase::Exit();
}

template <class TChase>
HostileBoss& BossChase<TChase>::Boss() const
{
    // An unchecked cast: these chases may only be given to a hunter that is a HostileBoss.
    return static_cast<HostileBoss&>(this->Hunter());
}

template <class TChase>
int BossChase<TChase>::UltimateCooldown() const
{
    return Boss().GetAttackSettings().ultimateCooldown;
}

template <class TChase>
bool BossChase<TChase>::UltimateIsPossible(const ILivingCreature& target) const
{
    return Boss().CanUltimateAttack() && IsAlive(&target);
}

// The template's members are defined in this source file, so a chase built on another base needs
// its own line here to link.
template class BossChase<ChaseAction>;
template class BossChase<ChaseMeleeCreatureAction>;
template class BossChase<ChaseRangedCreatureAction>;

void ChaseFlyingGuardianCreatureAction::OnStarted()
{
    ChaseAction::OnStarted();
    Movement().isControlledVerticalInput = true;
}

void ChaseWyvernCreatureAction::Chase(ILivingCreature& target)
{
    CountDown(_bombCooldown);
    CountDown(_rushDuration);
    if (_hoverTicks > 0) {
        // A hover set to 10 starts the attack on the tenth tick after it; until then the boss
        // stays halted.
        if (--_hoverTicks == 0)
            StartSpecialAttack(target);
        return;
    }
    if (_state == SpecialAttackState::Bomb)
        return;
    if (_state == SpecialAttackState::Rush) {
        Steer(_rushMove);
        // The count was lowered above, so a rush of 20 steers for 20 ticks, the last of them with
        // the count at 0.
        if (_rushDuration == 0)
            _state = SpecialAttackState::None;
        return;
    }

    const Vector2 heading = Towards(Center(Creature()), Center(target));
    if (!UltimateIsPossible(target) || glm::distance(Center(Creature()), Center(target)) > WyvernAttackDistance) {
        Steer(heading);
        return;
    }
    Halt();
    _hoverTicks = WyvernHoverTicks;
    // The direction is fixed before the hover, so a target that moves meanwhile can be missed. A
    // heading of (0.6, 0.8) becomes an input of (1.2, 1.6).
    _rushMove = RushInput * heading;
    _state = _bombCooldown == 0 ? SpecialAttackState::Bomb : SpecialAttackState::Rush;
}

void ChaseWyvernCreatureAction::StartSpecialAttack(ILivingCreature& target)
{
    if (_state == SpecialAttackState::Rush) {
        _rushDuration = RushDuration;
        return;
    }
    Boss().UltimateAttack(target, Center(target), [this] {
        _state = SpecialAttackState::None;
        // The cooldown starts when the bomb attack ends, not when it begins.
        _bombCooldown = UltimateCooldown();
    });
}

void ChaseDarkSpiritCreatureAction::Chase(ILivingCreature& target)
{
    CountDown(_rayCooldown);
    CountDown(_passTicks);
    // Leaves the last steering in force, which carries the boss on through the target. Contact
    // sets 40, the next 39 ticks return here, and the 40th steers anew.
    if (_passTicks > 0)
        return;
    // Has to come before the Ray test below: the state is already Ray while aiming, and the shot
    // would not be fired. It goes to the point stored a tick earlier, not to where the target is
    // now.
    if (_aiming) {
        _aiming = false;
        Boss().UltimateAttack(target, _specialAttackPosition, [this] {
            _state = SpecialAttackState::None;
            _rayCooldown = UltimateCooldown();
        });
        return;
    }
    if (_state == SpecialAttackState::Ray)
        return;

    if (CanUseRay(target)) {
        Halt();
        _specialAttackPosition = Center(target);
        _state = SpecialAttackState::Ray;
        _aiming = true;
        return;
    }
    Steer(Towards(Center(Creature()), Center(target)));
    if (Touching(Creature(), target))
        _passTicks = PassTicks;
}

bool ChaseDarkSpiritCreatureAction::CanUseRay(const ILivingCreature& target) const
{
    const Vector2i eye = Helper::ToV2i(Boss().GetLivingCreatureController().AttackPoint());
    // The line of sight is traced last, only when the cooldown and the boss allow a ray.
    return _rayCooldown == 0 && UltimateIsPossible(target) &&
           Boss().GetMainInstance().GetWorld().CanSeeTarget(eye, CenterCell(target), RayDistance);
}

void ChaseMeleeWalkingBossCreatureAction::OnStarted()
{
    BossChase::OnStarted();
    // Starting on a full cooldown keeps the boss from opening the fight with its ultimate.
    _ultaCooldown = UltimateCooldown();
}

void ChaseMeleeWalkingBossCreatureAction::Chase(ILivingCreature& target)
{
    CountDown(_ultaCooldown);
    if (_ultaCooldown == 0 && CanUseUltimate(target)) {
        // Set before the call, so that a callback run inside UltimateAttack is not overwritten.
        // The cooldown also starts here and runs down during the attack.
        _ultimateInProgress = true;
        _ultaCooldown = UltimateCooldown();
        Halt();
        Boss().UltimateAttack(target, Center(target), [this] { _ultimateInProgress = false; });
    }
    if (!_ultimateInProgress)
        BossChase::Chase(target);
}

bool ChaseMeleeWalkingBossCreatureAction::CanUseUltimate(const ILivingCreature& target) const
{
    // A melee ultimate needs contact; any other type needs only the attack range.
    const bool melee = Boss().GetAttackSettings().ultimateAttackType == EntityAttackType::Melee;
    return UltimateIsPossible(target) && (melee ? Touching(Creature(), target) : IsInAttackRange(target));
}

void ChaseRangedWalkingBossCreatureAction::OnStarted()
{
    BossChase::OnStarted();
    // With 60 instead of 40, a stuck boss gets a third jump, at count 45, before it counts as
    // stuck.
    SetStuckDuration(RangedBossStuckDuration);
    _ultaCooldown = UltimateCooldown();
}

void ChaseRangedWalkingBossCreatureAction::Chase(ILivingCreature& target)
{
    if (Result() != TickResult::Yield)
        return;
    CountDown(_ultaCooldown);
    if (_ultaCooldown > 0 || !CanUseUltimate(target)) {
        BossChase::Chase(target);
        return;
    }
    // No callback is passed, so nothing holds the chase back: it goes on as soon as a later tick
    // finds the cooldown above zero or the ultimate not usable.
    Boss().UltimateAttack(target, Center(target), {});
    _ultaCooldown = UltimateCooldown();
    Halt();
}

bool ChaseRangedWalkingBossCreatureAction::CanUseUltimate(const ILivingCreature& target) const
{
    return Boss().GetAttackSettings().ultimateAttackType == EntityAttackType::Ranged && UltimateIsPossible(target) &&
           IsInAttackRange(target);
}

} // namespace Quorvale
