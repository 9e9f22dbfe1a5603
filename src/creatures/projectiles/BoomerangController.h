#pragma once

#include "creatures/projectiles/ProjectileController.h"

namespace Quorvale {

class BoomerangController final : public ProjectileController {
public:
    using ProjectileController::ProjectileController;

    // Straight out for half a second, or until something is struck.
    void ShootOut(float power, float angle);
    // Back to the thrower, through blocks and creatures alike.
    void ShootHome(float power);

    Engine::Event<> FlightEnded;

private:
    void OnCollided(Vector2 position, Vector2i collisionCell) override;
    void CheckHits() override;

    Engine::Routine FlyOut(Trajectory flight);
    Engine::Routine FlyHome(float speed);
    bool IsFrozen() const;
    void Spin();

    bool _homing = false;
    std::vector<Engine::Handle<ILivingCreature>> _hittedEntities; // each is struck once a throw
};

} // namespace Quorvale
