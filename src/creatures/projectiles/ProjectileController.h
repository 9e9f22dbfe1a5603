#pragma once

#include "creatures/projectiles/Trajectory.h"
#include "engine/base/Handle.h"
#include "engine/scene/Routine.h"
#include "entities/EntityController.h"

#include <optional>
#include <vector>

namespace Quorvale {

class BaseProjectile;
class ILivingCreature;
class ItemGO;

// Flies a projectile and reports what it runs into.
class ProjectileController : public EntityController<ItemGO> {
public:
    ProjectileController(BaseProjectile& projectile, IMainInstance& mainInstance);

    void Enable() override;
    void Disable() override;

    void Shoot(const Trajectory& flight);
    void Stop() { _shootTask.EndLife(); }

    // The way it went in the last frame.
    Vector2 MovementDirection() const;

    // (place, creature or null, whether the flight is over)
    Engine::Event<Vector2, ILivingCreature*, bool> Hitted;

protected:
    void OnGOLoaded() override;
    void OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell) override;
    virtual void OnCollided(Vector2 position, Vector2i collisionCell);
    virtual void CheckHits();
    // A flight's end forgets the creatures it was passing through.
    void RaiseHitted(Vector2 position, ILivingCreature* creature, bool flightEnded);

    // Replaces the running flight.
    void Fly(Engine::Routine flight);
    void MoveTo(Vector2 position, bool ignoreCollision);
    // Whether a creature other than the owner is in touch with the projectile.
    bool Strikes(const ILivingCreature& creature) const;
    std::vector<Engine::Handle<ILivingCreature>> Nearby(bool withPlayers) const;

    BaseProjectile& Projectile() const { return _projectile; }

private:
    Engine::Routine ShootCor(Trajectory flight);
    void OnActualPositionChanged(Vector2 position);
    void BreakFragileTile();

    BaseProjectile& _projectile;
    Engine::Tracked _shootTask;
    Engine::Connection _onActualPositionChanged;
    Vector2 _lastPosition{0, 0};
    std::optional<Vector2> _checkedPosition;
    int _passedEnemies = 0;
    std::vector<Engine::Handle<ILivingCreature>> _passingThrough; // hit already, and still overlapping
};

} // namespace Quorvale
