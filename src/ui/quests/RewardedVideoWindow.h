#pragma once

#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// Offers coins for watching a video.
class RewardedVideoWindow final : public BaseWindow {
public:
    explicit RewardedVideoWindow(Engine::GameObject& object);

    // After the video has been asked for.
    Engine::Event<> WatchButtonClicked;

private:
    void Awake() override;

    Ui::Text& _rewardCost;
};

} // namespace Quorvale
