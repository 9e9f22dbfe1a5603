#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "services/advertising/IAdvertising.h"

#include <functional>
#include <memory>

namespace Quorvale {

// The game's one entry to advertising. It lasts as long as the application, and keeps the game paused while an
// advertisement fills the screen. Main thread.
class AdvertisingController final : public Engine::Behaviour {
public:
    static constexpr float SHOW_DELAY = 300;   // seconds between timed interstitials
    static constexpr float CheckInitDelay = 5; // seconds from Init until the connectivity probe is heard

    static AdvertisingController& Instance();

    // The network itself starts with the first report that the device is online.
    void Init(bool bannerEnabled, bool interstitialEnabled, bool skipableVideoEnabled, bool rewardedVideoEnabled);

    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const { return _isBannerShown; }
    float BannerSize() const { return _bannerSize; } // pixels
    // The banner's height on a canvas of that height.
    float CalcBannerRelativeSize(float referencedResolutionY) const;

    // The callback runs when the advertisement closes, or at once when none is shown.
    void ShowWithTimeCheckInterstitial(bool ignoreTimer, std::function<void()> callback = {});
    bool CanShowInterstitial() const;
    bool ShowInterstitial();

    bool IsRewardedVideoReady() const;
    bool CanShowRewardVideo() const { return IsRewardedVideoReady(); }
    void ShowRewardVideo();
    int RewardCost() const { return _rewardCost; } // coins

    bool IsAppPausedByAds() const { return _isAppPausedByAds; }
    void ResetPauseFlag() { _isAppPausedByAds = false; }
    void ApllicationPaused(bool paused);
    void ApplicationFocused(bool hasFocus);

    IAdvertising* Advertising() const { return _advertising.get(); }
    AdvertisingType BaseType() const { return _baseType; }
    // Init then listens to the probe at once.
    void SetTestMode(bool on) { _isTestMode = on; }

    // Raised inside the network's report.
    Engine::Event<> OnRewardVideoShown;
    Engine::Event<> OnInterstitialClose;
    // Raised from the main thread's task queue.
    Engine::Event<> OnRewardVideoLoad;
    Engine::Event<> OnRewardVideoWatch;
    Engine::Event<bool> OnRewardVideoFinished;
    Engine::Event<> OnRewardVideoClosed;
    Engine::Event<> OnBannerAppearingChanged;

private:
    void Awake() override;
    void OnDestroy() override { _advertising.reset(); }

    void OnConnectionStatus(bool connected);
    void StartNetwork();
    void HookFullScreenEvents();
    void HookRewardedVideoEvents();
    void ActivatePause(bool activate);
    void RunCallback();
    void Post(const Engine::Event<>& event);

    Engine::Tracked _listening;
    std::unique_ptr<IAdvertising> _advertising;
    AdvertisingType _baseType = AdvertisingType::None;
    AdFormats _enabled;
    std::function<void()> _callback;
    float _lastShowedTime = 0;
    float _bannerSize = 0;
    int _rewardCost = 0;
    bool _isBannerShown = false;
    bool _finishedRewardedVideo = false;
    bool _isAppPausedByAds = false;
    bool _isTestMode = false;
};

} // namespace Quorvale
