/*
 * Declares two independent listeners, one for banners and one for interstitials, which work from
 * the moment they are constructed.
 */
#pragma once

#include "services/advertising/AdNetworks.h"

namespace Quorvale {

// For watching a network's reports apart from its wrapper, while developing.

class AppodealBannerListener final {
public:
    explicit AppodealBannerListener(const IMediatingNetwork& network);

    Engine::Event<> OnBannerLoaded;
    Engine::Event<> OnBannerShown;

private:
    // Declared after the events, so it is destroyed before them and they outlive the connection
    // whose handler raises them.
    Engine::Connection _onReport;
};

class AppodealInterstitialListener final {
public:
    explicit AppodealInterstitialListener(const IMediatingNetwork& network);

    Engine::Event<> InterstitialFailedToLoad;
    Engine::Event<> InterstitialShown;
    Engine::Event<> InterstitialShowFailed;
    Engine::Event<> InterstitialClosed;

private:
    void OnReport(AdReport report);

    Engine::Connection _onReport;
};

} // namespace Quorvale
