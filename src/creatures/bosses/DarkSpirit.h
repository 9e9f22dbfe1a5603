#pragma once

#include "creatures/bosses/HostileFlyingBoss.h"
#include "engine/base/Handle.h"

#include <optional>

namespace Quorvale {

class DarkSpiritGO;
class ParticleController;

// Burns its target with a ray that grows stronger while it hits, and sweeps after the target once it misses.
class DarkSpirit final : public HostileFlyingBoss {
public:
    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::DarkSpirit; }
    void UltimateAttack(ILivingCreature& target, Vector2 attackPosition, Completion onComplete) override;
    void CancelUltimate() override;

    bool IsFiringRay() const { return _ray.has_value(); }

private:
    struct Ray {
        Engine::Handle<ILivingCreature> target;
        Vector2 origin{0, 0};
        Vector2 direction{0, 0};
        Vector2 end{0, 0};
        std::int64_t buildUpEnd = 0; // tick
        float damage = 0;
        std::optional<Vector2> sweep{}; // the way it turns, once it has missed
        float sweptAngle = 0;
        std::shared_ptr<ParticleController> sparks{};
    };

    std::unique_ptr<ICreatureActionStrategy> CreateStrategy() override;
    void OnTicked(std::int64_t tick) override;
    void OnTargetDied() override;

    void FireRay(ILivingCreature& target, Vector2 attackPosition);
    void BuildUp(std::int64_t tick);
    void Burn(ILivingCreature& target);
    void Sweep();
    Vector2 FindRayCollision() const;
    void MoveRayEnd(Vector2 end);
    void StopRayAttack();
    DarkSpiritGO* View() const;

    std::optional<Ray> _ray;
    Completion _rayCallback;
};

} // namespace Quorvale
