#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

class PolylineRenderer;

// Marks two points and draws the Ellipse that is made from them.
class EllipseTestSceneController final : public Engine::Behaviour {
public:
    explicit EllipseTestSceneController(Engine::GameObject& object);

    Vector2 point1{-4, -1};
    Vector2 point2{4, 2};

    void DrawEllipse();
    // A point a frame, clockwise from the far end, in two seconds.
    void AnimateEllipse();

    // Into [0, 2π); 0 for an angle that is not finite.
    static float ClampRadian(float angle);

private:
    void StartOver();
    Engine::Routine AnimateRoutine();

    Engine::GameObject& _f1;
    Engine::GameObject& _f2;
    PolylineRenderer& _line;
};

} // namespace Quorvale
