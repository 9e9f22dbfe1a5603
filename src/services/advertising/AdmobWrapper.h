#pragma once

#include "services/advertising/AdNetworks.h"
#include "services/advertising/IAdvertising.h"

namespace Quorvale {

// The second network. Its advertisements exist only while the device is online, and it reloads each of them itself.
class AdmobWrapper final : public IAdvertising {
public:
    static constexpr float RetryDelay = 30; // seconds after a failed load

    explicit AdmobWrapper(std::unique_ptr<IAdUnitNetwork> network);

    AdvertisingType GetAdvertisingType() const override { return AdvertisingType::AdMob; }
    float BannerSize() const override { return _bannerSize; }
    bool BannerReady() const override { return _bannerReady; }
    bool VideoReady() const override { return _rewardedVideo && _rewardedVideo->IsLoaded(); }
    bool InterstitialReady() const override { return _interstitial && _interstitial->IsLoaded(); }

    void Init(AdFormats allowed) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void UpdateConnectionStatus(bool connected) override;

private:
    std::unique_ptr<IAdUnit> LoadUnit(AdFormat format, std::string_view unitId,
                                      void (AdmobWrapper::*onReport)(AdReport));
    void Activate();
    void Deactivate();
    void ReplaceInterstitial();
    void OnBannerReport(AdReport report);
    void OnInterstitialReport(AdReport report);
    void OnRewardedVideoReport(AdReport report);

    std::unique_ptr<IAdUnitNetwork> _network;
    std::unique_ptr<IAdUnit> _banner;
    std::unique_ptr<IAdUnit> _interstitial;
    std::unique_ptr<IAdUnit> _rewardedVideo;
    Engine::Tracked _online; // owns the units' reports and the retries
    AdFormats _allowed;
    float _bannerSize;
    bool _bannerReady = false;
};

} // namespace Quorvale
