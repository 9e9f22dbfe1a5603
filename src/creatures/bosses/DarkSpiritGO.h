#pragma once

#include "entities/views/LivingCreatureGO.h"

#include <array>

namespace Quorvale {

namespace Engine {
class LineRenderer;
}

// The dark spirit's body, with a ray from each eye.
class DarkSpiritGO final : public LivingCreatureGO {
public:
    using LivingCreatureGO::LivingCreatureGO;

    // The rays begin with no width.
    void EnableRay();
    void DisableRay();
    void SetRayPos(Vector2 end) { _rayEnd = end; }
    // Widens the rays by this much.
    void SetRaySpeed(float widening);

private:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    std::array<Engine::LineRenderer*, 2> _rays{};
    Vector2 _rayEnd{0, 0};
};

} // namespace Quorvale
