/*
 * Each listener subscribes to a mediating network's reports, keeps those of its own format and
 * raises them as events. Nothing here shows or loads an advertisement, so a listener can run
 * beside AppodealWrapper on the same network.
 */
#include "services/advertising/AppodealListeners.h"

#include "engine/base/Log.h"

namespace Quorvale {

// The handler captures this, so the listener has to stay at one address while it is subscribed.
AppodealBannerListener::AppodealBannerListener(const IMediatingNetwork& network)
    : _onReport(network.Reported.Subscribe([this](AdFormat format, AdReport report) {
          if (format == AdFormat::Banner && report == AdReport::Loaded)
              OnBannerLoaded.Raise();
          else if (format == AdFormat::Banner && report == AdReport::Shown)
              OnBannerShown.Raise();
      }))
{
}

AppodealInterstitialListener::AppodealInterstitialListener(const IMediatingNetwork& network)
    : _onReport(network.Reported.Subscribe([this](AdFormat format, AdReport report) {
          if (format == AdFormat::Interstitial)
              OnReport(report);
      }))
{
}

void AppodealInterstitialListener::OnReport(AdReport report)
{
    // Loaded, Clicked and Expired are only logged. Where there is an event, it is raised before
    // the log line, so anything its listeners log comes first.
    switch (report) {
    case AdReport::Loaded: return Log::Info("Interstitial loaded");
    case AdReport::FailedToLoad: InterstitialFailedToLoad.Raise(); return Log::Info("Interstitial loading failed");
    case AdReport::ShowFailed: InterstitialShowFailed.Raise(); return Log::Info("Interstitial show failed");
    case AdReport::Shown: InterstitialShown.Raise(); return Log::Info("Interstitial shown");
    case AdReport::Closed: InterstitialClosed.Raise(); return Log::Info("Interstitial closed");
    case AdReport::Clicked: return Log::Info("Interstitial clicked");
    case AdReport::Expired: return Log::Info("Interstitial expired");
    default: return;
    }
}

} // namespace Quorvale
