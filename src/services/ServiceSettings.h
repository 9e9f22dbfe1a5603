#pragma once

#include <string>

namespace Quorvale {

// How the outside services and their local stand-ins are set up: the data folder's "Tables/Services.json", with a
// "services.json" of the save folder laid over it. The keys are secrets, and are never logged.
struct ServiceSettings {
    // What the connectivity probe reports. It means that the stand-ins are there; no connection is ever opened.
    bool online = true;
    std::string storeAddress;

    bool fillBanners = false;
    bool fillInterstitials = false;
    bool fillRewardedVideos = true;
    std::string appKey;
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;

    bool recordAnalytics = false;
    std::string analyticsGameKey;
    std::string analyticsSecretKey;

    bool gamesServiceSignsIn = true;

    // Main thread. Tests may change what it answers.
    static ServiceSettings& Current();
    static void Reload();
};

} // namespace Quorvale
