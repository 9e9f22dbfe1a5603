#pragma once

#include "engine/scene/GameObject.h"

namespace Quorvale {

// Aims one arm, on top of the pose that the animator writes anew in every frame. The frames pass it over while it
// leaves the pose as it is.
class ArmController final : public Engine::Behaviour {
public:
    ArmController() { SetIdle(true); }

    float Angle() const { return _angle; }
    void SetAngle(float degrees)
    {
        _angle = degrees;
        SetIdle(_angle == 0);
    }

private:
    void LateUpdate() override
    {
        if (_angle != 0)
            GetGameObject().SetLocalRotation(GetGameObject().LocalRotation() + _angle);
    }
    void OnDisable() override { SetAngle(0); }

    float _angle = 0;
};

} // namespace Quorvale
