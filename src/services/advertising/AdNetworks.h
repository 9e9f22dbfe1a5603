#pragma once

#include "engine/base/Event.h"
#include "services/advertising/AdReport.h"

#include <memory>
#include <string_view>

namespace Quorvale {

// A network that is given a mask of formats and from then on loads them by itself.
class IMediatingNetwork {
public:
    static constexpr int INTERSTITIAL = 3;
    static constexpr int BANNER = 4;
    static constexpr int BANNER_TOP = 16;
    static constexpr int REWARDED_VIDEO = 128;

    struct Options {
        std::string_view appKey;
        int formats = 0;
        bool smartBanners = false;
        bool checksLocationPermission = true;
        std::vector<std::string_view> disabledNetworks;
        bool userConsent = false;
    };

    virtual ~IMediatingNetwork() = default;

    virtual void Initialize(const Options& options) = 0;
    virtual bool IsLoaded(int format) const = 0;
    virtual void Show(int format) = 0;
    virtual void Hide(int format) = 0;
    virtual void Cache(int format) = 0;
    virtual void OnResume(int format) = 0;

    Engine::Event<AdFormat, AdReport> Reported;
};

// One advertisement of a network whose user does the loading.
class IAdUnit {
public:
    virtual ~IAdUnit() = default;

    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    Engine::Event<AdReport> Reported;
};

class IAdUnitNetwork {
public:
    virtual ~IAdUnitNetwork() = default;

    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<IAdUnit> CreateUnit(AdFormat format, std::string_view unitId) = 0;
};

} // namespace Quorvale
