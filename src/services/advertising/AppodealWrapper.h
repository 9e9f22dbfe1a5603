/*
 * Declares the IAdvertising implementation that keeps almost no state of its own: readiness is
 * asked of the network each time, and only the banner request is remembered.
 */
#pragma once

#include "services/advertising/AdNetworks.h"
#include "services/advertising/IAdvertising.h"

namespace Quorvale {

// The network that the game uses. It loads by itself, whatever the connection reports say.
class AppodealWrapper final : public IAdvertising {
public:
    explicit AppodealWrapper(std::unique_ptr<IMediatingNetwork> network);

    AdvertisingType GetAdvertisingType() const override { return AdvertisingType::Appodeal; }
    float BannerSize() const override { return _bannerSize; }
    // The readiness queries do not look at _initialized; the Show methods for interstitials and
    // videos add that check.
    bool BannerReady() const override { return _network->IsLoaded(IMediatingNetwork::BANNER); }
    bool VideoReady() const override { return _network->IsLoaded(IMediatingNetwork::REWARDED_VIDEO); }
    bool InterstitialReady() const override { return _network->IsLoaded(IMediatingNetwork::INTERSTITIAL); }

    void Init(AdFormats allowed) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    // Only records the state and loads nothing. A connected report before Init leaves _active
    // false, and Init does not change it, so the connection has to be reported again afterwards.
    void UpdateConnectionStatus(bool connected) override { _active = _initialized && connected; }
    void OnResume() override { _network->OnResume(IMediatingNetwork::BANNER_TOP); }

    // These two are not part of IAdvertising, so listeners need the concrete type.
    Engine::Event<> InterstitialShowFailed;
    Engine::Event<> RewardedVideoShowFailed;

private:
    void OnBannerReport(AdReport report);
    void OnInterstitialReport(AdReport report);
    void OnRewardedVideoReport(AdReport report);

    std::unique_ptr<IMediatingNetwork> _network;
    // Declared after _network, so the connection is destroyed before the network it came from.
    Engine::Connection _onReport;
    float _bannerSize;
    // Whether a banner has been asked for, not whether one is on the screen.
    bool _bannerShown = false;
};

} // namespace Quorvale
