#pragma once

#include "engine/scene/Routine.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class CoinView;
class IPlayer;

// Pays out the coins for a video or a quest, at a tap or by itself, and closes when they have flown into the purse.
class FinishingRewardedVideoWindow final : public BaseWindow {
public:
    static constexpr int FLYING_COINS_AMOUNT = 20;
    static constexpr float Delay = 5; // seconds until it collects by itself

    explicit FinishingRewardedVideoWindow(Engine::GameObject& object);

    using BaseWindow::Show;
    void Show(const IPlayer* player, int rewardAmount);
    // Collects after that many seconds, unless that has happened by then.
    void DelayedHide(float delay);
    // Resumes the game, even if an advertisement holds it.
    void Hide() override;

private:
    void Collect();
    void Pay();
    void OnCoinLanded(CoinView& coin);

    Ui::Button& _collectButton;
    Ui::Text& _text;
    Ui::Text& _rewardText;
    Ui::RectTransform& _startingPoint;
    Ui::RectTransform& _finishingPoint;
    int _coinsCount = 0; // in flight
    int _goldCount = 0;  // as shown
    int _rewardAmount = 0;
    bool _owed = false;
    Engine::Tracked _timers;
};

} // namespace Quorvale
