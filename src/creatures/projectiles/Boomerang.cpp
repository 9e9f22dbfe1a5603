/*
 * Throws a boomerang and takes it through two legs, out and home. _isBackward tells them apart:
 * the end of the first leg turns it round, the end of the second counts as caught. Unlike the base
 * class, it deals with a hit at once instead of a frame later.
 */
#include "creatures/projectiles/Boomerang.h"

#include "core/Utils.h"
#include "creatures/Senses.h"
#include "creatures/projectiles/BoomerangController.h"

namespace Quorvale {

std::unique_ptr<Boomerang> Boomerang::Throw(IMainInstance& mainInstance, ILivingCreature& owner, ItemId itemId,
                                            Vector2 startPos, float power, float angle, HitAction onHitAction)
{
    auto boomerang = std::make_unique<Boomerang>();
    boomerang->Create(mainInstance, EntityId::Item);
    boomerang->Spawn(owner, itemId, startPos, std::move(onHitAction));
    boomerang->_power = power;
    boomerang->Flight().FlightEnded.Subscribe(*boomerang, [self = boomerang.get()] { self->OnFlightEnded(); });
    boomerang->Flight().ShootOut(power, angle);
    return boomerang;
}

void Boomerang::CreateController(IMainInstance& mainInstance)
{
    SetController(std::make_unique<BoomerangController>(*this, mainInstance));
}

void Boomerang::OnHited(Vector2 worldPos, ILivingCreature* creature, bool flightEnded)
{
    if (creature)
        Hurt(*creature, Center(*creature) - Center(*this));
    CallHitAction(worldPos, creature);
    // The action just called may have disposed of the boomerang, which must not be sent home then.
    if (flightEnded && !_isBackward && !Disposed())
        TurnBack();
}

void Boomerang::OnFlightEnded()
{
    if (!_isBackward) {
        TurnBack();
        return;
    }
    _isInFlight = false;
    // FlightEnded is raised from inside the flight routine, which Dispose would stop, so disposal
    // waits until that routine has returned.
    Utils::SkipFrames(*this, 1, [this] { Dispose(); });
}

void Boomerang::TurnBack()
{
    _isBackward = true;
    Flight().ShootHome(_power);
}

void Boomerang::Dispose()
{
    if (Disposed())
        return;
    _isInFlight = false;
    LeavePlay();
    EndLife();
}

BoomerangController& Boomerang::Flight() const
{
    // The cast holds because CreateController installs a BoomerangController.
    return static_cast<BoomerangController&>(Controller());
}

} // namespace Quorvale
