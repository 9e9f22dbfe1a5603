/*
 * Shows a reward and pays it out, with coins flying to the purse. Show marks the amount as owed
 * and starts a timer; a tap, or that timer, leads to Collect, which pays at once and then releases
 * the coins. The coins are only for show: each landing raises the displayed count, and the last
 * one starts the pause before Hide. The timers and the world's exit subscription hang on _timers,
 * so ending its life cancels them together.
 */
#include "ui/quests/FinishingRewardedVideoWindow.h"

#include "catalogue/Item.h"
#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/pools/PoolManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweener.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "player/IPlayer.h"
#include "ui/quests/CoinView.h"
#include "world/IWorld.h"

#include <utility>

namespace Quorvale {

namespace {

constexpr float PauseBeforeClosing = 1;

} // namespace

FinishingRewardedVideoWindow::FinishingRewardedVideoWindow(Engine::GameObject& object)
    : _collectButton(Ui::Find<Ui::Button>(object, "CollectButton")),
      _text(Ui::Find<Ui::Text>(object, "Gold")),
      _rewardText(Ui::Find<Ui::Text>(object, "Reward")),
      _startingPoint(Ui::RectTransform::Of(object.Child("Coins"))),
      _finishingPoint(Ui::RectTransform::Of(object.Child("Purse")))
{
    OnClick(_collectButton, [this] { Collect(); });
}

void FinishingRewardedVideoWindow::Show(const IPlayer* player, int rewardAmount)
{
    Show();
    // Must come before the timer and the subscription below, which would otherwise be ended with
    // those of an earlier showing.
    _timers.EndLife();
    _rewardAmount = rewardAmount;
    _owed = true;
    // Works only after _owed is set, since DelayedHide starts no timer when nothing is owed.
    DelayedHide(Delay);
    // The quest has left the journal already, so quitting now must not lose its coins.
    Main::Instance().GetWorld().OnExitWorld.Subscribe(_timers, [this] { Pay(); });

    _rewardText.SetText(std::to_string(rewardAmount));
    if (player) {
        _goldCount = player->GetBackpack()->GetItemCount(ItemId::GoldenCoin);
        _text.SetText(std::to_string(_goldCount));
    }
    Main::Instance().GetFrameEvents().Pause();
    _collectButton.SetInteractable(true);
}

void FinishingRewardedVideoWindow::DelayedHide(float delay)
{
    if (_owed)
        Utils::DeferredCall(_timers, delay, [this] { Collect(); });
}

void FinishingRewardedVideoWindow::Hide()
{
    BaseWindow::Hide();
    Main::Instance().GetFrameEvents().Unpause();
    _timers.EndLife();
}

void FinishingRewardedVideoWindow::Collect()
{
    // Drops the automatic collection and the exit handler, so neither runs after a tap.
    _timers.EndLife();
    Pay();
    _collectButton.SetInteractable(false);
    for (int released = 0; released < FLYING_COINS_AMOUNT; ++released) {
        ++_coinsCount;
        CoinView& coin = *Main::Instance().GetPoolManager().Get<CoinView>();
        coin.MovementCompleted.Subscribe(*this, [this](CoinView& landed) { OnCoinLanded(landed); });
        coin.MoveTo(*GetGameObject().Parent(), _startingPoint, _finishingPoint);
    }
}

void FinishingRewardedVideoWindow::Pay()
{
    IMainInstance& main = Main::Instance();
    // The exchange clears the debt as it reads it, so a second call pays nothing.
    if (std::exchange(_owed, false) && !main.GetWorld().Players().empty())
        Helper::PayCoins(*main.GetWorld().Players().front(), _rewardAmount, OriginOfItem::Shop, main);
}

void FinishingRewardedVideoWindow::OnCoinLanded(CoinView& coin)
{
    // Whole division: a reward of 100 adds 5 for each of the 20 coins.
    _goldCount += _rewardAmount / FLYING_COINS_AMOUNT;
    _text.SetText(std::to_string(_goldCount));
    _finishingPoint.GetGameObject().RequireComponent<Ui::Tweener>().SetTrigger("Bump");
    Main::Instance().GetPoolManager().Put(coin);
    // Coins can still land after the window has closed, hence the check of IsOpen.
    if (--_coinsCount == 0 && IsOpen())
        Utils::DeferredCall(_timers, PauseBeforeClosing, [this] { Hide(); });
}

} // namespace Quorvale
