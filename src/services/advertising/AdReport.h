#pragma once

namespace Quorvale {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// What a network tells of an advertisement: on the main thread, and never inside the call that caused it.
enum class AdReport {
    Loaded,
    FailedToLoad,
    Shown,
    ShowFailed,
    Clicked,
    Expired,
    Rewarded,
    Closed,
    ClosedFinished, // a rewarded video that was watched to its end
};

} // namespace Quorvale
