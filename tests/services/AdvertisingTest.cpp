/*
 * Drives both ad wrappers through one parameterised fixture, with a local ad source in place of a
 * real network, and compares the order of their events with an expected string. The remaining
 * tests use the running game at its menu or in a world: they check when a timed interstitial may
 * appear, who hears a posted event, and which analytics reach a sink. Most effects need frames to
 * pass, so a test acts, runs frames and only then looks.
 */
#include "core/IFrameEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdvertisingController.h"
#include "services/ServiceSettings.h"
#include "services/advertising/AdmobWrapper.h"
#include "services/advertising/AppodealWrapper.h"
#include "services/advertising/LocalAdSource.h"
#include "support/GameTest.h"
#include "support/MemorySink.h"

#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using Services = Testing::MenuTest;

// These settings are shared state, so a test that depends on fill or on its lack sets them before
// its first request.
void FillEveryFormat(bool fill)
{
    ServiceSettings& settings = ServiceSettings::Current();
    settings.fillBanners = settings.fillInterstitials = settings.fillRewardedVideos = fill;
}

void Close(const std::string& panel)
{
    Engine::GameObject* button = Engine::GameObject::Find(panel + "/Card/CloseButton");
    // A failed ASSERT leaves only this helper; the calling test carries on and fails again at its
    // own checks.
    ASSERT_TRUE(button) << panel;
    button->RequireComponent<Engine::Ui::Button>().Clicked.Raise();
}

class AdNetwork : public Testing::MenuTest, public testing::WithParamInterface<AdvertisingType> {
protected:
    AdNetwork()
    {
        ServiceSettings::Current().online = false; // keeps the game's own network out of it
        auto& source = Engine::Instantiate<LocalAdSource>("Source");
        if (GetParam() == AdvertisingType::Appodeal)
            network = std::make_unique<AppodealWrapper>(source.MakeMediatingNetwork());
        else
            network = std::make_unique<AdmobWrapper>(source.MakeAdUnitNetwork());
        // Subscribed before Start calls Init, so nothing the network reports can be missed.
        Record(network->BannerShowed, "banner");
        Record(network->InterstitialOpened, "opened");
        Record(network->InterstitialClosed, "closed");
        Record(network->RewardedVideoShown, "video");
        Record(network->RewardedVideoWatched, "reward");
        Record(network->RewardedVideoClosed, "end");
    }

    void Start()
    {
        // Tests ask for ads as soon as Start returns, so these three frames are all the time that
        // loading gets.
        network->Init({true, true, true, true});
        network->UpdateConnectionStatus(true);
        RunFrames(3);
    }

    void Record(const Engine::Event<>& event, const std::string& name)
    {
        // The name is captured as a copy: the string made from the caller's literal is gone once
        // Record returns.
        event.Subscribe(*application, [this, name] { events += name + ' '; });
    }

    std::unique_ptr<IAdvertising> network;
    std::string events;
};

TEST_P(AdNetwork, ShowsEachFormatAndLoadsTheNext)
{
    FillEveryFormat(true);
    Start();
    network->ShowBanner();
    RunFrames(2);
    network->ShowInterstitial();
    RunFrames(2);
    Close("AdInterstitial");
    network->ShowRewardedVideo();
    // Closed after two seconds, before the video has played out, so this showing must earn no
    // reward.
    RunSeconds(2);
    Close("AdVideo");
    // Gives the next video time to load; the second request below depends on it.
    RunFrames(3);
    network->ShowRewardedVideo();
    // One second past the full length. This video is not closed by hand, yet "end" is still
    // expected.
    RunSeconds(LocalAdSource::VideoSeconds + 1);

    // The cut video gives "video end" and the full one "video reward end", so a reward paid for an
    // early close would change the string.
    EXPECT_EQ(events, "banner opened closed video end video reward end ");
    EXPECT_TRUE(network->BannerReady() && network->InterstitialReady() && network->VideoReady());
}

TEST_P(AdNetwork, ShowsNothingWithoutFill)
{
    FillEveryFormat(false);
    Start();
    network->ShowBanner();
    network->ShowInterstitial();
    network->ShowRewardedVideo();
    RunSeconds(1);
    // An empty log also rules out a stray "closed" or "end" for an ad that never opened.
    EXPECT_EQ(events, "");
}

INSTANTIATE_TEST_SUITE_P(Both, AdNetwork, testing::Values(AdvertisingType::Appodeal, AdvertisingType::AdMob));

TEST_F(Services, ATimedInterstitialWaitsFiveMinutesAndPausesTheGame)
{
    FillEveryFormat(true);
    AdvertisingController& ads = AdvertisingController::Instance();
    int callbacks = 0;
    const auto request = [&] {
        ads.ShowWithTimeCheckInterstitial(false, [&] { ++callbacks; });
        RunFrames(3);
    };
    RunSeconds(20);
    EXPECT_TRUE(ads.IsBannerShown());
    // Too early for an ad, but the callback must still run, since the caller's own flow continues
    // from it.
    request();
    EXPECT_EQ(callbacks, 1);

    // One step carries the whole delay; RunSeconds would cut it into fixed frames and run each of
    // them.
    application->Step(AdvertisingController::SHOW_DELAY);
    request();
    // The count stays at 1 while the ad is open: the second callback is held back until it closes.
    EXPECT_TRUE(callbacks == 1 && ads.IsAppPausedByAds() && GetMain().GetFrameEvents().Paused());
    Close("AdInterstitial");
    // No frame runs after Close, so the callback and the end of the pause must both come within
    // the click itself.
    EXPECT_TRUE(callbacks == 2 && !ads.IsAppPausedByAds() && !GetMain().GetFrameEvents().Paused());
}

TEST_F(Services, APostedReportReachesThoseWhoListenedWhenItHappened)
{
    AdvertisingController& ads = AdvertisingController::Instance();
    std::string heard;
    Engine::Tracked early, gone, late;
    ads.OnBannerAppearingChanged.Subscribe(early, [&] { heard += "early "; });
    ads.OnBannerAppearingChanged.Subscribe(gone, [&] { heard += "gone "; });
    ads.HideBanner();
    // The report is already posted but not yet delivered. Ending this listener's life now must
    // silence it, and the one added next must not hear of something that happened before it
    // subscribed.
    gone.EndLife();
    ads.OnBannerAppearingChanged.Subscribe(late, [&] { heard += "late "; });
    RunFrames(2);
    EXPECT_EQ(heard, "early ");
}

TEST_F(Services, AnalyticsHearOfPlay)
{
    // Installed before the world is entered, or the loading events would be missed.
    const auto sink = Testing::MemorySink::Install();
    EnterWorld();
    GetPlayer().ReceiveDamage(nullptr, {0, 0}, DamageType::Lava, 1000, 0);
    RunFrames(2);
    // A superset match allows other events and any order. "Lava" comes from the damage type.
    EXPECT_THAT(sink->events, testing::IsSupersetOf({"Scene loaded : Game", "World loaded : Small",
                                                     "Time spent in game", "Entity died : Player : Lava : None"}));
}

TEST_F(Services, AnalyticsLoseWhatCameBeforeTheirStartAndSendNoTimes)
{
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // The menu fixture has already started the game, so analytics are shut down to get back to the
    // state before their start.
    analytics.Shutdown();
    analytics.SendSceneLoaded("Early", 1);
    const auto sink = Testing::MemorySink::Install();
    analytics.SendSceneLoaded("Menu", 12.5f);
    analytics.SendTimeSpent(3);
    RunFrames(2);
    // An exact match: it fails if "Early" was kept and sent later, or if 12.5 was added to the
    // text.
    EXPECT_THAT(sink->About("Scene"), testing::ElementsAre("Scene loaded : Menu"));
    // Contains compares whole strings, so an event with the 3 appended would not satisfy it.
    EXPECT_THAT(sink->About("Time"), testing::Contains("Time spent in game"));
}

} // namespace
} // namespace Quorvale
