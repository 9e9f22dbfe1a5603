/*
 * Keeps one ad unit for each allowed format while the device is online. Init must come first and
 * only records what is allowed; the next connected report builds and loads the units, and a
 * disconnected one destroys them. What the units report comes back through one handler per format,
 * which raises the matching IAdvertising events and, for interstitials and videos, arranges the
 * next load.
 */
#include "services/advertising/AdmobWrapper.h"

#include "core/Helper.h"
#include "core/Utils.h"
#include "engine/platform/Screen.h"
#include "services/ServiceSettings.h"

namespace Quorvale {

AdmobWrapper::AdmobWrapper(std::unique_ptr<IAdUnitNetwork> network) : _network(std::move(network))
{
    const float screenDp = Helper::PixelsToDp(Engine::Screen::Size().y);
    // The height is picked once, from the screen height at construction: 400 dp gives 34, 720 dp
    // gives 52, 721 dp gives 100.
    _bannerSize = Helper::DpToPixels(screenDp <= 400 ? BannerSmall : screenDp <= 720 ? BannerMedium : BannerLarge);
}

void AdmobWrapper::Init(AdFormats allowed)
{
    if (_initialized || !allowed.Any())
        return;
    _network->Initialize(ServiceSettings::Current().appId);
    _allowed = allowed;
    _initialized = true;
}

void AdmobWrapper::ShowBanner()
{
    if (!_banner || !_bannerReady)
        return;
    _banner->Show();
    // Raised here because OnBannerReport ignores the unit's own Shown report.
    BannerShowed.Raise();
}

void AdmobWrapper::HideBanner()
{
    if (_banner)
        _banner->Hide();
}

void AdmobWrapper::ShowInterstitial()
{
    if (InterstitialReady())
        _interstitial->Show();
}

void AdmobWrapper::ShowRewardedVideo()
{
    if (VideoReady())
        _rewardedVideo->Show();
}

void AdmobWrapper::UpdateConnectionStatus(bool connected)
{
    // A report that comes before Init leaves _active untouched, so the same report still takes
    // effect after it. Repeated reports must stop here, or Activate would build the units twice.
    if (!_initialized || _active == connected)
        return;
    _active = connected;
    if (connected)
        Activate();
    else
        Deactivate();
}

std::unique_ptr<IAdUnit> AdmobWrapper::LoadUnit(AdFormat format, std::string_view unitId,
                                                void (AdmobWrapper::*onReport)(AdReport))
{
    auto unit = _network->CreateUnit(format, unitId);
    // Subscribed before loading, so that the first report is not missed. Reports never come inside
    // LoadAd, so the caller has stored the unit by the time a handler uses it.
    unit->Reported.Subscribe(_online, [this, onReport](AdReport report) { (this->*onReport)(report); });
    unit->LoadAd();
    return unit;
}

void AdmobWrapper::Activate()
{
    const ServiceSettings& settings = ServiceSettings::Current();
    if (_allowed.banner)
        _banner = LoadUnit(AdFormat::Banner, settings.bannerUnitId, &AdmobWrapper::OnBannerReport);
    if (_allowed.interstitial)
        ReplaceInterstitial();
    if (_allowed.rewardedVideo)
        _rewardedVideo =
            LoadUnit(AdFormat::RewardedVideo, settings.rewardedVideoUnitId, &AdmobWrapper::OnRewardedVideoReport);
}

void AdmobWrapper::Deactivate()
{
    // Reports and pending retries end first: the video's retry uses _rewardedVideo without a null
    // check.
    _online.EndLife();
    _banner.reset();
    _interstitial.reset();
    _rewardedVideo.reset();
    // Left set, it would make the next banner count as ready before it has loaded.
    _bannerReady = false;
}

void AdmobWrapper::ReplaceInterstitial()
{
    // Destroys the old unit before the new one is created; assignment alone would let both exist
    // for a moment.
    _interstitial.reset();
    _interstitial = LoadUnit(AdFormat::Interstitial, ServiceSettings::Current().interstitialUnitId,
                             &AdmobWrapper::OnInterstitialReport);
}

void AdmobWrapper::OnBannerReport(AdReport report)
{
    switch (report) {
    case AdReport::Loaded: _bannerReady = true; return BannerLoaded.Raise();
    case AdReport::Clicked: return BannerOpened.Raise();
    case AdReport::Closed: _bannerReady = false; return BannerClosed.Raise();
    default: return;
    }
}

// An interstitial is replaced only once its own report has returned.
void AdmobWrapper::OnInterstitialReport(AdReport report)
{
    const auto replace = [this] { ReplaceInterstitial(); };
    switch (report) {
    case AdReport::Loaded: InterstitialLoaded.Raise(); break;
    case AdReport::Shown: InterstitialOpened.Raise(); break;
    case AdReport::Closed:
        InterstitialClosed.Raise();
        Utils::SkipFrames(_online, 1, replace);
        break;
    case AdReport::FailedToLoad: Utils::DeferredCall(_online, RetryDelay, replace); break;
    default: break;
    }
}

void AdmobWrapper::OnRewardedVideoReport(AdReport report)
{
    // Unlike the interstitial, the video keeps its unit, so it can be loaded again from inside its
    // own report.
    const auto reload = [this] { _rewardedVideo->LoadAd(); };
    switch (report) {
    case AdReport::Loaded: RewardedVideoLoadeded.Raise(); break;
    case AdReport::Shown: RewardedVideoShown.Raise(); break;
    case AdReport::Rewarded:
        // Loads before raising, since a listener that reports the connection lost would reset
        // _rewardedVideo.
        reload();
        RewardedVideoWatched.Raise();
        break;
    case AdReport::Closed:
    case AdReport::ClosedFinished:
        reload();
        RewardedVideoClosed.Raise();
        break;
    case AdReport::FailedToLoad: Utils::DeferredCall(_online, RetryDelay, reload); break;
    default: break;
    }
}

} // namespace Quorvale
