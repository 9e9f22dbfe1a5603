#pragma once

#include "engine/scene/GameObject.h"

namespace Quorvale {

// Aims one arm, on top of the pose that the animator writes anew in every frame.
class ArmController final : public Engine::Behaviour {
public:
    float Angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }

private:
    void LateUpdate() override
    {
        if (_angle != 0)
            GetGameObject().SetLocalRotation(GetGameObject().LocalRotation() + _angle);
    }
    void OnDisable() override { _angle = 0; }

    float _angle = 0;
};

} // namespace Quorvale
