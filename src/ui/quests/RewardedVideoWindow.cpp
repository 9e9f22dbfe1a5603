/*
 * Shows what a video earns and, at a tap on the watch button, asks AdvertisingController for one
 * before telling its subscribers.
 */
#include "ui/quests/RewardedVideoWindow.h"

#include "core/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "services/AdvertisingController.h"

namespace Quorvale {

RewardedVideoWindow::RewardedVideoWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton")), _rewardCost(Ui::Find<Ui::Text>(object, "Reward"))
{
    OnClick(Ui::Find<Ui::Button>(object, "WatchButton"), [this] {
        AdvertisingController::Instance().ShowRewardVideo();
        WatchButtonClicked.Raise();
    });
}

void RewardedVideoWindow::Awake()
{
    BaseWindow::Awake();
    // Written once on waking, not at each showing, so a later change of the cost does not appear
    // here.
    _rewardCost.SetText(Utils::ToReadableSIUnit(AdvertisingController::Instance().RewardCost()));
}

} // namespace Quorvale
