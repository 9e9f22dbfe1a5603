/*
 * Draws the ellipse of two points into a polyline, either at once or point by point over time.
 * Both buttons go through StartOver, which stops a running animation, puts the markers on the
 * points and empties the line. Points changed from outside show at the next start.
 */
#include "scenarios/developer/EllipseTestSceneController.h"

#include "core/Ellipse.h"
#include "core/MathHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "scenarios/developer/PolylineRenderer.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {
namespace {

using Engine::GameObject;
using MathHelper::PI;

constexpr float FullTurn = 2 * PI;
constexpr float ShortestFrame = 0.001f; // seconds

template <class T, class... Args>
T& MakeUnlit(std::string name, Args&&... args)
{
    T& renderer = GameObject::Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    renderer.SetSharedMaterial(Engine::Material::Load("Unlit"));
    return renderer;
}

GameObject& MakeMarker(std::string name)
{
    return MakeUnlit<Engine::SpriteRenderer>(std::move(name), Engine::Sprite::Find("Ui/Berry")).GetGameObject();
}

} // namespace

EllipseTestSceneController::EllipseTestSceneController(GameObject& object)
    : _f1(MakeMarker("F1")), _f2(MakeMarker("F2")), _line(MakeUnlit<PolylineRenderer>("Line"))
{
    GameObject::Create("Main Camera").AddComponent<Engine::Camera>().SetBackgroundColor({0.13f, 0.11f, 0.2f, 1});
    Ui::Find<Ui::Button>(object, "Draw").Clicked.Subscribe(*this, [this] { DrawEllipse(); });
    Ui::Find<Ui::Button>(object, "Animate").Clicked.Subscribe(*this, [this] { AnimateEllipse(); });
    StartOver();
}

void EllipseTestSceneController::DrawEllipse()
{
    StartOver();
    const Ellipse ellipse(point1, point2);
    // The step follows the length of the last frame: at 1/60 s a turn takes about 60 points. The
    // lower bound keeps a frame time of zero from making a step of zero and a loop without end.
    const float step = std::max(Engine::Time::Delta(), ShortestFrame) * FullTurn;
    for (float t = 0; t <= FullTurn; t += step)
        _line.points.push_back(ellipse.GetPointOnEllipse(t));
}

void EllipseTestSceneController::AnimateEllipse()
{
    StartOver();
    StartRoutine(AnimateRoutine());
}

float EllipseTestSceneController::ClampRadian(float angle)
{
    // fmod keeps the sign of the angle, so -π/2 stays negative and becomes 3π/2 by adding a turn.
    float rest = std::fmod(angle, FullTurn);
    if (rest < 0)
        rest += FullTurn;
    // A tiny negative angle can round up to exactly a full turn when one is added; it becomes 0
    // here. So does NaN, since the comparison fails.
    return rest < FullTurn ? rest : 0;
}

void EllipseTestSceneController::StartOver()
{
    // Comes before the clearing, so that an animation cut short adds no more points to the new
    // line. It also means StartOver must run before StartRoutine, not after.
    StopAllRoutines();
    _f1.SetLocalPosition(point1);
    _f2.SetLocalPosition(point2);
    _line.points.clear();
}

Engine::Routine EllipseTestSceneController::AnimateRoutine()
{
    // Made once, so moving the points during the animation does not bend the curve.
    const Ellipse ellipse(point1, point2);
    co_await Engine::Frames{3};
    // Runs from π down to -π at π a second. Past zero ClampRadian carries the angle on from 2π: t
    // = -π/2 is drawn at 3π/2.
    for (float t = PI; t > -PI;) {
        const float angle = ClampRadian(t);
        Log::Info("{} => {}, {}", t * MathHelper::Rad2Deg, angle * MathHelper::Rad2Deg, Engine::Time::Delta());
        _line.points.push_back(ellipse.GetPointOnEllipse(angle));
        t -= Engine::Time::Delta() * PI;
        co_await Engine::NextFrame{};
    }
}

} // namespace Quorvale
