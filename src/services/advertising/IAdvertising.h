/*
 * Defines the common face of the advertising networks, so that the game can show advertisements
 * and hear of them without knowing which network is behind it. An implementation is given its
 * formats through Init, follows the connection through UpdateConnectionStatus and answers through
 * the events.
 */
#pragma once

#include "engine/base/Event.h"

namespace Quorvale {

enum class AdvertisingType { None, Editor, Appodeal, AdMob };

// Nothing is allowed by default, and Init ignores a value for which Any is false.
struct AdFormats {
    bool banner = false;
    bool interstitial = false;
    bool rewardedVideo = false;
    bool skipableVideo = false;

    bool Any() const { return banner || interstitial || rewardedVideo || skipableVideo; }
};

// One advertising network, as the game sees it. Showing what is not loaded does nothing. Main thread.
class IAdvertising {
public:
    // Banner heights, in dp.
    static constexpr float BannerSmall = 34;
    static constexpr float BannerMedium = 52;
    static constexpr float BannerLarge = 100;

    virtual ~IAdvertising() = default;

    virtual AdvertisingType GetAdvertisingType() const = 0;
    virtual float BannerSize() const = 0; // pixels
    virtual bool BannerReady() const = 0;
    virtual bool VideoReady() const = 0;
    virtual bool InterstitialReady() const = 0;
    // Skipable videos are optional: an implementation that overrides neither this nor
    // ShowSkipableVideo never has one ready and shows none.
    virtual bool SkipableVideoReady() const { return false; }
    bool Active() const { return _active; }
    bool Initialized() const { return _initialized; }

    // Only the first call that allows something counts.
    virtual void Init(AdFormats allowed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowSkipableVideo() {}
    virtual void ShowRewardedVideo() = 0;
    virtual void UpdateConnectionStatus(bool connected) = 0;
    virtual void OnResume() {}

    // An implementation need not raise all of these: AppodealWrapper, for one, does not raise
    // InterstitialLoaded.
    Engine::Event<> InterstitialLoaded;
    Engine::Event<> InterstitialOpened;
    Engine::Event<> InterstitialClosed;
    Engine::Event<> BannerLoaded;
    // Both wrappers raise this for a click on the banner, and BannerShowed for its appearance.
    Engine::Event<> BannerOpened;
    Engine::Event<> BannerShowed;
    Engine::Event<> BannerClosed;
    Engine::Event<> RewardedVideoLoadeded;
    Engine::Event<> RewardedVideoShown;
    Engine::Event<> RewardedVideoClosed;
    // True when the video was watched to its end, false when it was closed early.
    Engine::Event<bool> RewardedVideoFinished;
    // The moment to give the reward; it comes from the Rewarded report, not from the close.
    Engine::Event<> RewardedVideoWatched;
    Engine::Event<> SkipableVideoLoaded;
    Engine::Event<> SkipableVideoOpened;
    Engine::Event<> SkipableVideoClosed;

protected:
    // Kept by the implementations. AdmobWrapper also compares new connection reports with it to
    // drop repeats.
    bool _active = false;
    bool _initialized = false;
};

} // namespace Quorvale
