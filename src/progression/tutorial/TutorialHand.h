#pragma once

#include "progression/tutorial/TutorialPointer.h"

#include <vector>

namespace Quorvale {

enum class HandAnimationType { None, SwipeRight, SwipeLeft, SwipeTop, SwipeBottom, Click };

// A hand that acts a gesture out, over and over. A swipe leaves a trail.
class TutorialHand final : public TutorialPointer {
public:
    explicit TutorialHand(Engine::GameObject& object);

    // From the next frame on.
    void PlayAnimation(HandAnimationType type);
    void Disable() override;
    void ResetFilledImages();

private:
    void Animate() override;

    Ui::Tweener& _animator;
    std::vector<Ui::Image*> _filledImages; // each turned to the direction whose trail it is
    Engine::Tracked _pendingGesture;
};

} // namespace Quorvale
