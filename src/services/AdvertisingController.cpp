/*
 * Drives one advertising network behind a common interface and ties its reports to the game's
 * pause, callbacks and events. Init only records the settings and begins listening for
 * connectivity; StartNetwork later creates the wrapper, hooks its events and initializes it,
 * either on a report of being online or on a request for a timed interstitial. From then on the
 * opened and closed reports switch the pause, and a stored callback runs when the advertisement
 * closes. Events sent through Post reach their listeners from the main thread's task queue, while
 * a few are raised directly inside the report.
 */
#include "services/AdvertisingController.h"

#include "core/DontDestroyOnLoadManager.h"
#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "services/advertising/AdmobWrapper.h"
#include "services/advertising/AppodealWrapper.h"
#include "services/advertising/LocalAdSource.h"

#include <utility>

namespace Quorvale {
namespace {

constexpr int CoinsPerVideo = 100;

// Answers null for a type without a wrapper, such as None before Init; StartNetwork then leaves
// the controller without a network, and a later call tries again.
std::unique_ptr<IAdvertising> MakeWrapper(AdvertisingType type, LocalAdSource& source)
{
    switch (type) {
    case AdvertisingType::Appodeal: return std::make_unique<AppodealWrapper>(source.MakeMediatingNetwork());
    case AdvertisingType::AdMob: return std::make_unique<AdmobWrapper>(source.MakeAdUnitNetwork());
    default: return nullptr;
    }
}

} // namespace

AdvertisingController& AdvertisingController::Instance()
{
    return DontDestroyOnLoadManager::Single<AdvertisingController>("Advertising");
}

void AdvertisingController::Awake()
{
    // StartNetwork requires this component on the same object, so it has to be there before the
    // first network starts.
    GetGameObject().AddComponent<LocalAdSource>();
}

void AdvertisingController::Init(bool bannerEnabled, bool interstitialEnabled, bool skipableVideoEnabled,
                                 bool rewardedVideoEnabled)
{
    // Once a network exists its settings stay as they are, and a further Init changes nothing.
    if (_advertising)
        return;
    _baseType = AdvertisingType::Appodeal;
    _enabled = {bannerEnabled, interstitialEnabled, rewardedVideoEnabled, skipableVideoEnabled};
    _rewardCost = CoinsPerVideo;

    // Init may run again before a network exists; ending the earlier subscriptions first keeps
    // connection reports from being heard twice.
    _listening.EndLife();
    Main::Instance().Disposed.Subscribe(_listening, [this] { _listening.EndLife(); });
    const auto listen = [this] {
        Main::Instance().ConnectionStatus.Subscribe(_listening,
                                                    [this](bool connected) { OnConnectionStatus(connected); });
    };
    if (_isTestMode)
        listen();
    else
        Utils::DeferredCall(_listening, CheckInitDelay, listen);
}

void AdvertisingController::ShowBanner()
{
    if (_advertising)
        _advertising->ShowBanner();
}

void AdvertisingController::HideBanner()
{
    if (_advertising)
        _advertising->HideBanner();
    // Cleared at once and announced even without a network, whereas the flag is set only when the
    // network reports the banner as shown.
    _isBannerShown = false;
    Post(OnBannerAppearingChanged);
}

float AdvertisingController::CalcBannerRelativeSize(float referencedResolutionY) const
{
    const float screenHeight = Engine::Screen::Size().y;
    // A 100-pixel banner on a screen 2000 pixels high takes 100 * 1000 / 2000 = 50 units of a
    // canvas 1000 high. A screen height of 0 gives 0 and avoids the division.
    return screenHeight > 0 ? _bannerSize * referencedResolutionY / screenHeight : 0;
}

void AdvertisingController::ShowWithTimeCheckInterstitial(bool ignoreTimer, std::function<void()> callback)
{
    StartNetwork();
    // Exactly SHOW_DELAY still counts as too soon: after a showing at 1000, a request at 1300 is
    // turned down and one at 1301 goes on. A request turned down here leaves the stored callback
    // and the timer untouched.
    if (!_advertising || (!ignoreTimer && Engine::Time::Now() - _lastShowedTime <= SHOW_DELAY)) {
        if (callback)
            callback();
        return;
    }
    // Stored before showing, so that it is in place however soon the closed report comes. If
    // nothing can be shown, RunCallback runs it straight away.
    _callback = std::move(callback);
    if (ShowInterstitial())
        _lastShowedTime = Engine::Time::Now();
    else
        RunCallback();
}

bool AdvertisingController::CanShowInterstitial() const
{
    return _advertising && (_advertising->SkipableVideoReady() || _advertising->InterstitialReady());
}

bool AdvertisingController::ShowInterstitial()
{
    if (!CanShowInterstitial())
        return false;
    // A skipable video goes before an interstitial when both are ready.
    if (_advertising->SkipableVideoReady())
        _advertising->ShowSkipableVideo();
    else
        _advertising->ShowInterstitial();
    return true;
}

bool AdvertisingController::IsRewardedVideoReady() const
{
    return _advertising && _advertising->VideoReady();
}

void AdvertisingController::ShowRewardVideo()
{
    if (IsRewardedVideoReady())
        _advertising->ShowRewardedVideo();
    else if (_advertising)
        Log::Info("RewardVideo is not loaded.");
}

void AdvertisingController::ApllicationPaused(bool paused)
{
    Log::Info("ApllicationPaused: {}", paused);
    // Coming back to the foreground lifts only a pause that advertising set; one the player made
    // stays.
    if (!paused && _isAppPausedByAds)
        ActivatePause(false);
}

void AdvertisingController::ApplicationFocused(bool hasFocus)
{
    if (hasFocus && _baseType == AdvertisingType::Appodeal && dynamic_cast<AppodealWrapper*>(_advertising.get()))
        _advertising->OnResume();
}

void AdvertisingController::OnConnectionStatus(bool connected)
{
    // The first online report finds no wrapper and goes on to StartNetwork; later ones update the
    // wrapper, and StartNetwork returns at once.
    if (_advertising && _advertising->Initialized())
        _advertising->UpdateConnectionStatus(connected);
    if (connected)
        StartNetwork();
}

void AdvertisingController::StartNetwork()
{
    if (_advertising)
        return;
    _advertising = MakeWrapper(_baseType, GetGameObject().RequireComponent<LocalAdSource>());
    if (!_advertising)
        return;
    _bannerSize = _advertising->BannerSize();
    // All events are hooked before the wrapper's Init, so that reports made during Init are heard
    // as well.
    _advertising->BannerLoaded.Subscribe(*this, [this] { ShowBanner(); });
    _advertising->BannerShowed.Subscribe(*this, [this] {
        _isBannerShown = true;
        Post(OnBannerAppearingChanged);
    });
    HookFullScreenEvents();
    HookRewardedVideoEvents();
    _advertising->Init(_enabled);
    if (_enabled.banner)
        ShowBanner();
}

void AdvertisingController::HookFullScreenEvents()
{
    const auto opened = [this] {
        Log::Info("InterstitialShown");
        ActivatePause(true);
    };
    const auto closed = [this] {
        Log::Info("InterstitialClosed");
        ActivatePause(false);
        RunCallback();
        // ActivatePause leaves the flag alone when there is no Main, so it is cleared here too.
        _isAppPausedByAds = false;
        OnInterstitialClose.Raise();
    };
    _advertising->InterstitialOpened.Subscribe(*this, opened);
    _advertising->InterstitialClosed.Subscribe(*this, closed);
    _advertising->SkipableVideoOpened.Subscribe(*this, opened);
    _advertising->SkipableVideoClosed.Subscribe(*this, closed);
}

void AdvertisingController::HookRewardedVideoEvents()
{
    _advertising->RewardedVideoLoadeded.Subscribe(*this, [this] { Post(OnRewardVideoLoad); });
    _advertising->RewardedVideoWatched.Subscribe(*this, [this] { Post(OnRewardVideoWatch); });
    _advertising->RewardedVideoShown.Subscribe(*this, [this] {
        OnRewardVideoShown.Raise();
        ActivatePause(true);
        // Each video starts as unfinished, so one closed early cannot inherit the result of the
        // video before it.
        _finishedRewardedVideo = false;
        Log::Info("RewardedVideoShown");
    });
    _advertising->RewardedVideoFinished.Subscribe(*this, [this](bool finished) {
        // Set directly rather than in the queued task, because the closed report reads it and may
        // come before that task runs.
        _finishedRewardedVideo = finished;
        ThreadProcessor::Instance().AddTask(*this, OnRewardVideoFinished.Deferred(finished), Priority::MainThread);
    });
    _advertising->RewardedVideoClosed.Subscribe(*this, [this] {
        // After a finished video the reward window takes the pause over.
        if (std::exchange(_finishedRewardedVideo, false))
            _isAppPausedByAds = false;
        else
            ActivatePause(false);
        RunCallback();
        Post(OnRewardVideoClosed);
    });
}

// Does nothing without a Main, whose frame events carry the pause. Unpause is called only on a
// paused hub, so closing an advertisement after the game has already resumed is harmless.
void AdvertisingController::ActivatePause(bool activate)
{
    if (!Main::HasInstance())
        return;
    _isAppPausedByAds = activate;
    IFrameEvents& hub = Main::Instance().GetFrameEvents();
    if (activate)
        hub.Pause();
    else if (hub.Paused())
        hub.Unpause();
}

void AdvertisingController::RunCallback()
{
    // The member is emptied before the call, so the callback runs once and may itself request
    // another interstitial without its new callback being wiped.
    if (const auto callback = std::exchange(_callback, nullptr))
        callback();
}

// A posted event reaches those who listened when it happened, not those who subscribed while it waited.
void AdvertisingController::Post(const Engine::Event<>& event)
{
    ThreadProcessor::Instance().AddTask(*this, event.Deferred(), Priority::MainThread);
}

} // namespace Quorvale
