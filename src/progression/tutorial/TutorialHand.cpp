/*
 * Acts gestures out by firing triggers on the finger's tweener, and draws each swipe's trail from
 * where the finger has got to. A gesture waits one frame before it starts, and Disable cancels one
 * that is still waiting.
 */
#include "progression/tutorial/TutorialHand.h"

#include "core/Utils.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweener.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace Quorvale {

namespace {

std::string_view TriggerOf(HandAnimationType type)
{
    switch (type) {
    case HandAnimationType::SwipeRight: return "PlayHorizontalRight";
    case HandAnimationType::SwipeLeft: return "PlayHorizontalLeft";
    case HandAnimationType::SwipeTop: return "PlayVerticalTop";
    case HandAnimationType::SwipeBottom: return "PlayVerticalBottom";
    case HandAnimationType::Click: return "PlayClick";
    default: return {};
    }
}

} // namespace

TutorialHand::TutorialHand(Engine::GameObject& object)
    : _animator(Ui::Find<Ui::Tweener>(object, "Finger")),
      _filledImages(object.Child("Trails").GetComponentsInChildren<Ui::Image>())
{
}

void TutorialHand::PlayAnimation(HandAnimationType type)
{
    Utils::SkipFrames(_pendingGesture, 1, [this, type] { _animator.SetTrigger(TriggerOf(type)); });
}

void TutorialHand::Disable()
{
    // Ended first, or a gesture still waiting for its frame would start over the idle pose.
    _pendingGesture.EndLife();
    _animator.SetTrigger("PlayIdle");
    ResetFilledImages();
    TutorialPointer::Disable();
}

void TutorialHand::ResetFilledImages()
{
    for (Ui::Image* trail : _filledImages)
        trail->fillAmount = 0;
}

void TutorialHand::Animate()
{
    const Ui::Pose& finger = _animator.GetRect().animation;
    for (Ui::Image* trail : _filledImages) {
        const float angle = glm::radians(trail->GetGameObject().LocalRotation());
        // The finger's offset measured along the trail's own direction. At an offset of (50, 0), a
        // trail 200 wide turned to 0 degrees fills to 0.25, while one turned to 180 gets -50 and
        // is clamped to empty.
        const float reached = glm::dot(finger.offset, Vector2(std::cos(angle), std::sin(angle)));
        trail->fillAmount = glm::clamp(reached / trail->GetRect().Size().x, 0.0f, 1.0f);
        trail->color.a = finger.tint.a;
    }
}

} // namespace Quorvale
