#pragma once

#include "creatures/projectiles/BaseProjectile.h"

namespace Quorvale {

class BoomerangController;

// Flies out, turns at the first thing it meets, and comes back. It is not pooled: its thrower owns it, and disposes
// of it before letting go.
class Boomerang final : public BaseProjectile {
public:
    static std::unique_ptr<Boomerang> Throw(IMainInstance& mainInstance, ILivingCreature& owner, ItemId itemId,
                                            Vector2 startPos, float power, float angle, HitAction onHitAction = {});

    // False once it has been caught.
    bool IsInFlight() const { return _isInFlight; }
    void Dispose() override;

private:
    void CreateController(IMainInstance& mainInstance) override;
    void OnHited(Vector2 worldPos, ILivingCreature* creature, bool flightEnded) override;
    void OnFlightEnded();
    void TurnBack();
    BoomerangController& Flight() const;

    float _power = 0;
    bool _isInFlight = true;
    bool _isBackward = false;
};

} // namespace Quorvale
