/*
 * Keeps a row of bubble images in step with the player's oxygen. Init subscribes to changes and
 * then applies the current values itself, since the first change may come much later. The handler
 * builds what bubbles it lacks and reuses them afterwards.
 */
#include "ui/hud/BubblesController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Tweener.h"
#include "player/PlayerStatsController.h"
#include "ui/framework/Layouts.h"

#include <utility>

namespace Quorvale {

void BubblesController::Init(PlayerStatsController& stats)
{
    stats.OxygenChanged.Subscribe(*this, [this](int current, int max) { OnOxygenChanged(current, max); });
    OnOxygenChanged(stats.Oxygen(), stats.MaxOxygen());
}

void BubblesController::OnOxygenChanged(int current, int max)
{
    while (std::ssize(_bubbleViewers) < max) {
        Engine::GameObject& bubble = Layouts::Build("Bubble", &GetGameObject());
        _bubbleViewers.push_back({&bubble.RequireComponent<Ui::Tweener>(), &Ui::Find<Ui::Image>(bubble, "Fill")});
    }

    for (int index = 0; const auto& [animator, image] : _bubbleViewers) {
        animator->GetGameObject().SetActive(current != max);
        // With 3 of 5, bubbles 0 to 2 are full and 3 and 4 empty.
        const float fill = index++ < current ? 1 : 0;
        // Only a bubble whose fill changes bumps. At full oxygen the test stops before the
        // exchange, leaving the fills alone.
        if (current != max && std::exchange(image->fillAmount, fill) != fill)
            animator->SetTrigger("Bump");
    }
}

} // namespace Quorvale
