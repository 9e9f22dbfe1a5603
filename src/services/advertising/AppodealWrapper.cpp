/*
 * Translates between IAdvertising and one mediating network that serves all formats through a
 * single report event. Init subscribes, then hands over the allowed formats as bit flags; later
 * reports are sorted by format and raised as game events. The Show methods do nothing before Init.
 */
#include "services/advertising/AppodealWrapper.h"

#include "core/Helper.h"
#include "engine/platform/Screen.h"
#include "services/ServiceSettings.h"

#include <utility>

namespace Quorvale {

AppodealWrapper::AppodealWrapper(std::unique_ptr<IMediatingNetwork> network)
    : _network(std::move(network)),
      _bannerSize(Helper::DpToPixels(Helper::PixelsToDp(Engine::Screen::Size().y) > 720 ? BannerLarge : BannerMedium))
{
}

void AppodealWrapper::Init(AdFormats allowed)
{
    if (_initialized || !allowed.Any())
        return;
    // Subscribed before Initialize, which may start the first loads, so that their reports are
    // heard.
    _onReport = _network->Reported.Subscribe([this](AdFormat format, AdReport report) {
        switch (format) {
        case AdFormat::Banner: return OnBannerReport(report);
        case AdFormat::Interstitial: return OnInterstitialReport(report);
        case AdFormat::RewardedVideo: return OnRewardedVideoReport(report);
        }
    });
    // Each allowed format adds its flag: banner and rewarded video together give BANNER_TOP |
    // REWARDED_VIDEO. A skipable video has no flag, so allowing only that initializes the network
    // with no formats.
    _network->Initialize({
        .appKey = ServiceSettings::Current().appKey,
        .formats = (allowed.banner ? IMediatingNetwork::BANNER_TOP : 0) |
                   (allowed.interstitial ? IMediatingNetwork::INTERSTITIAL : 0) |
                   (allowed.rewardedVideo ? IMediatingNetwork::REWARDED_VIDEO : 0),
        .smartBanners = allowed.banner,
        .checksLocationPermission = false,
        .disabledNetworks = {"mintegral", "tapjoy"},
        .userConsent = false,
    });
    _initialized = true;
}

void AppodealWrapper::ShowBanner()
{
    // The exchange sets the flag and returns its old value, so repeated calls reach the network
    // once until HideBanner clears it. Before Init the flag is not touched, and a later call still
    // works. Readiness is not checked: LocalAdSource, for one, remembers the wish and shows the
    // banner after it loads.
    if (_initialized && !std::exchange(_bannerShown, true))
        _network->Show(IMediatingNetwork::BANNER_TOP);
}

void AppodealWrapper::HideBanner()
{
    if (_initialized)
        _network->Hide(IMediatingNetwork::BANNER);
    _bannerShown = false;
}

void AppodealWrapper::ShowInterstitial()
{
    if (_initialized && InterstitialReady())
        _network->Show(IMediatingNetwork::INTERSTITIAL);
}

void AppodealWrapper::ShowRewardedVideo()
{
    if (_initialized && VideoReady())
        _network->Show(IMediatingNetwork::REWARDED_VIDEO);
}

void AppodealWrapper::OnBannerReport(AdReport report)
{
    switch (report) {
    case AdReport::Loaded: return BannerLoaded.Raise();
    case AdReport::Shown: return BannerShowed.Raise();
    case AdReport::Clicked: return BannerOpened.Raise();
    default: return;
    }
}

void AppodealWrapper::OnInterstitialReport(AdReport report)
{
    switch (report) {
    case AdReport::ShowFailed: return InterstitialShowFailed.Raise();
    case AdReport::Shown: return InterstitialOpened.Raise();
    // The next interstitial is requested here, after the listeners have heard of the close.
    // Rewarded videos get no such request from this class.
    case AdReport::Closed: InterstitialClosed.Raise(); return _network->Cache(IMediatingNetwork::INTERSTITIAL);
    default: return;
    }
}

void AppodealWrapper::OnRewardedVideoReport(AdReport report)
{
    switch (report) {
    case AdReport::Loaded: return RewardedVideoLoadeded.Raise();
    case AdReport::ShowFailed: return RewardedVideoShowFailed.Raise();
    case AdReport::Shown: return RewardedVideoShown.Raise();
    case AdReport::Rewarded: return RewardedVideoWatched.Raise();
    case AdReport::Closed:
    case AdReport::ClosedFinished:
        RewardedVideoClosed.Raise();
        // Follows RewardedVideoClosed and tells how the video ended: ClosedFinished gives true,
        // Closed gives false.
        return RewardedVideoFinished.Raise(report == AdReport::ClosedFinished);
    default: return;
    }
}

} // namespace Quorvale
