/*
 * Steers a walking creature after its target and decides when to abandon the chase. For each Chase
 * call the melee version first asks GivesUp, then checks for being stuck, then lets
 * CheckFailedChase turn the walker and count fruitless passes; GivesUp reads that count on the
 * next call. Position changes separately drive dropping and jumping. The ranged version shares
 * these checks, but steers only while it is out of range or its last shot was skipped.
 */
#include "creatures/actions/WalkingChases.h"

#include "creatures/Senses.h"
#include "creatures/kinds/HostileEntity.h"
#include "entities/MovementUpdateData.h"

#include <cmath>

namespace Quorvale {

void ChaseMeleeCreatureAction::OnStarted()
{
    ChaseAction::OnStarted();
    Hunter().EntityAttacked.Subscribe(*this, [this] { OnEntityAttacked(); });
    Hunter().WorldPositionChanhged.Subscribe(*this, [this](IEntity&, Vector2i, Vector2i) { OnPositionChanged(); });
    // The first steering happens here, so the creature moves before the first Chase call. The
    // target must already be set, since it is dereferenced unchecked.
    Steer({SideOf(Creature(), *Target()), 0});
}

void ChaseMeleeCreatureAction::Chase(ILivingCreature& target)
{
    if (GivesUp(target))
        return;
    CheckStuck();
    // Nothing more may be steered or reported once the stuck check has left the action no longer
    // running.
    if (!IsRunning())
        return;
    if (IsStuck()) {
        Report(TickResult::Stuck);
        return;
    }
    CheckFailedChase(target);
    Report(TickResult::Yield);
}

bool ChaseMeleeCreatureAction::GivesUp(const ILivingCreature& target)
{
    // An escaped target breaks off the chase at once. Otherwise the count must exceed 4, so the
    // fifth failed pass ends it, on the following call.
    if (HasEscaped(target))
        Report(TickResult::Break);
    else if (_impossibleChaseAttempts > ImpossibleChaseAttempts)
        Report(TickResult::CanNotReachTarget);
    else
        return false;
    return true;
}

bool ChaseMeleeCreatureAction::IsStuck() const
{
    // A creature pressed against its target stands still for a good reason, so that does not count
    // as stuck. The liveness test comes first because Touching needs a target to dereference.
    return ChaseAction::IsStuck() && !(IsAlive(Target()) && Touching(Creature(), *Target()));
}

void ChaseMeleeCreatureAction::CheckFailedChase(const ILivingCreature& target)
{
    // Within 1.5 sideways but not touching, the creature is above or below its target. It keeps
    // its heading and walks past, and the pass is judged only once it is out of that band or
    // touching.
    if (std::abs(Center(Creature()).x - Center(target).x) < FailedChaseDistance && !Touching(Creature(), target)) {
        _failedToChase = true;
        return;
    }
    if (_failedToChase && !Creature().GetLivingCreatureController().CanReachTarget(target.GetBounds()))
        ++_impossibleChaseAttempts;
    _failedToChase = false;
    UpdateDirection(target);
}

void ChaseMeleeCreatureAction::UpdateDirection(const ILivingCreature& target)
{
    if (!Touching(Creature(), target))
        Movement().horizontalInput = SideOf(Creature(), target);
}

void ChaseMeleeCreatureAction::OnEntityAttacked()
{
    // A hit proves that the target can be reached, so all evidence of a failing chase is dropped.
    ClearStuck();
    _failedToChase = false;
    _impossibleChaseAttempts = 0;
}

// Drops through platforms to a lower target, and jumps at a higher one and over gaps on the way to it.
void ChaseMeleeCreatureAction::OnPositionChanged()
{
    if (!Target())
        return;
    const LivingCreature& creature = Creature();
    const Vector2i cell = creature.CurrentPosWorld();
    const Vector2i targetCell = Target()->CurrentPosWorld();
    const bool targetIsLower = targetCell.y < cell.y;
    // Down is pressed only from the ground, but stays pressed in the air until the target is no
    // longer lower.
    if (!targetIsLower)
        Movement().verticalInput = 0;
    else if (IsGrounded(creature))
        Movement().verticalInput = -1;

    // Straight below the target, it jumps only if its own height does not reach: at y 10 and 3
    // high, it jumps for a target at 14 but not at 13.
    if (cell.x == targetCell.x && cell.y + creature.Settings().size.y < targetCell.y)
        Jump();

    const float heading = Movement().horizontalInput;
    if (!IsRunning() || heading == 0 || targetIsLower)
        return;
    const float jumpHeight = creature.GetMovementBaseData().jumpHeight;
    const float floorAhead = heading > 0 ? Surroundings(creature).CheckRightColumn(jumpHeight, true)
                                         : Surroundings(creature).CheckLeftColumn(jumpHeight, true);
    // A floor ahead that lies below the creature's own cell counts as a gap.
    if (floorAhead < cell.y)
        Jump();
}

void ChaseRangedCreatureAction::Chase(ILivingCreature& target)
{
    if (GivesUp(target))
        return;
    // Standing still to shoot is normal, so being stuck matters only after a shot was skipped.
    if (_skippedAttack) {
        CheckStuck();
        if (!IsRunning())
            return;
        if (IsStuck()) {
            Report(TickResult::Stuck);
            return;
        }
    }
    if (!IsInAttackRange(target)) {
        CheckFailedChase(target);
    } else if (Creature().CanAttack()) {
        _skippedAttack = !TryShoot(target);
        if (_skippedAttack)
            CheckFailedChase(target);
    }
    Report(TickResult::Yield);
}

void ChaseRangedCreatureAction::UpdateDirection(const ILivingCreature& target)
{
    // Close to the target's column the old heading stays, which keeps the shooter from flipping
    // from side to side.
    if (std::abs(Center(Creature()).x - Center(target).x) > FailedChaseDistance)
        Movement().horizontalInput = SideOf(Creature(), target);
}

} // namespace Quorvale
