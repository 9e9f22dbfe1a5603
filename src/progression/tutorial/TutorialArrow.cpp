/*
 * Places the arrow each frame for a world target; other targets, and frames without a main camera,
 * go to the base pointer.
 */
#include "progression/tutorial/TutorialArrow.h"

#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace Quorvale {

void TutorialArrow::LateUpdate()
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (GetTargetState() != TargetState::World || !camera)
        return TutorialPointer::LateUpdate();

    // The base class may have left the arrow shrunk beside an element.
    GetGameObject().SetLocalScale({1, 1});
    const Vector2 inView = camera->WorldToViewportPoint(WorldTargetPos());
    const Vector2 away = WorldTargetPos() - camera->GetGameObject().Position();
    const bool seen = inView == glm::clamp(inView, 0.0f, 1.0f);
    // A target due right gives atan2(1, 0) = 90, and 180 - 90 = 90 swings the downward arrow to
    // the right.
    GetGameObject().SetLocalRotation(seen ? 0 : 180 - glm::degrees(std::atan2(away.x, away.y)));
    const Vector2 screen = Engine::Screen::Size();
    GetRect().SetScreenPosition(glm::clamp(inView * screen, Vector2(EdgeBuffer), screen - EdgeBuffer));
}

} // namespace Quorvale
