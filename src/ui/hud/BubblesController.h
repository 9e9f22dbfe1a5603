#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <vector>

namespace Quorvale {

class PlayerStatsController;

// Shows the player's breath as a row of bubbles, while any is missing.
class BubblesController final : public Engine::Behaviour {
public:
    void Init(PlayerStatsController& stats);
    void OnOxygenChanged(int current, int max);

private:
    struct BubbleViewer {
        Ui::Tweener* animator;
        Ui::Image* fill;
    };

    std::vector<BubbleViewer> _bubbleViewers;
};

} // namespace Quorvale
