/*
 * Plays the part of the advertising networks with on-screen panels. Two thin adapters offer the
 * mediating and the per-unit interface over one LocalAdSource, which holds what is loaded, whether
 * a banner is wanted and the running video. Load and Show wait a frame before they act, and the
 * results travel through Reported to each adapter. Clicked, Expired and ShowFailed are never
 * reported from here.
 */
#include "services/advertising/LocalAdSource.h"

#include "core/Utils.h"
#include "services/ServiceSettings.h"
#include "services/advertising/AdsEditorUIController.h"

namespace Quorvale {
namespace {

bool IsFilled(AdFormat format)
{
    const ServiceSettings& settings = ServiceSettings::Current();
    switch (format) {
    case AdFormat::Banner: return settings.fillBanners;
    case AdFormat::Interstitial: return settings.fillInterstitials;
    case AdFormat::RewardedVideo: return settings.fillRewardedVideos;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

class MediatingNetwork final : public IMediatingNetwork {
public:
    explicit MediatingNetwork(LocalAdSource& source)
        : _source(source), _onReport(source.Reported.Subscribe([this](AdFormat format, AdReport report) {
              Reported.Raise(format, report);
              // Videos are loaded again here because AppodealWrapper does not ask for them; it
              // does ask for interstitials itself.
              if (format == AdFormat::RewardedVideo &&
                  (report == AdReport::Closed || report == AdReport::ClosedFinished))
                  _source.Load(format);
          }))
    {
    }

    void Initialize(const Options& options) override
    {
        for (const int format : {BANNER_TOP, INTERSTITIAL, REWARDED_VIDEO}) {
            if (options.formats & format)
                Cache(format);
        }
    }

    bool IsLoaded(int format) const override { return _source.IsLoaded(FormatOf(format)); }
    void Show(int format) override { _source.Show(FormatOf(format)); }
    // The format is ignored, as a banner is the only thing that can be hidden from outside.
    void Hide(int) override { _source.HideBanner(); }
    void Cache(int format) override { _source.Load(FormatOf(format)); }
    void OnResume(int) override {}

private:
    static AdFormat FormatOf(int format)
    {
        // Whatever is neither interstitial nor video counts as a banner, which covers both BANNER
        // and BANNER_TOP.
        return format == INTERSTITIAL     ? AdFormat::Interstitial
               : format == REWARDED_VIDEO ? AdFormat::RewardedVideo
                                          : AdFormat::Banner;
    }

    LocalAdSource& _source;
    Engine::Connection _onReport;
};

// Holds no load state of its own: units of one format share what the source has loaded and hear
// the same reports.
class AdUnit final : public IAdUnit {
public:
    AdUnit(LocalAdSource& source, AdFormat format)
        : _source(source),
          _format(format),
          _onReport(source.Reported.Subscribe([this](AdFormat about, AdReport report) {
              if (about == _format)
                  Reported.Raise(report);
          }))
    {
    }

    // Takes a banner off the screen with its unit. AdmobWrapper depends on this when it goes
    // offline, as it resets the banner without hiding it.
    ~AdUnit() override { Hide(); }

    void LoadAd() override { _source.Load(_format); }
    bool IsLoaded() const override { return _source.IsLoaded(_format); }
    void Show() override { _source.Show(_format); }

    void Hide() final
    {
        if (_format == AdFormat::Banner)
            _source.HideBanner();
    }

private:
    LocalAdSource& _source;
    AdFormat _format;
    Engine::Connection _onReport;
};

class AdUnitNetwork final : public IAdUnitNetwork {
public:
    explicit AdUnitNetwork(LocalAdSource& source) : _source(source) {}

    void Initialize(std::string_view) override {}

    std::unique_ptr<IAdUnit> CreateUnit(AdFormat format, std::string_view) override
    {
        return std::make_unique<AdUnit>(_source, format);
    }

private:
    LocalAdSource& _source;
};

} // namespace

std::unique_ptr<IMediatingNetwork> LocalAdSource::MakeMediatingNetwork()
{
    return std::make_unique<MediatingNetwork>(*this);
}

std::unique_ptr<IAdUnitNetwork> LocalAdSource::MakeAdUnitNetwork()
{
    return std::make_unique<AdUnitNetwork>(*this);
}

void LocalAdSource::Load(AdFormat format)
{
    // The wait keeps the report out of the caller's own call, as AdReport promises.
    Utils::SkipFrames(*this, 1, [this, format] {
        if (!IsFilled(format))
            return Reported.Raise(format, AdReport::FailedToLoad);
        // Has to come before Show, which returns early for a format that is not loaded.
        _loaded.insert(format);
        // Show waits another frame, so Loaded still comes before Shown: a Load in frame 0 gives
        // Loaded in frame 1 and Shown in frame 2.
        if (format == AdFormat::Banner && _bannerWanted)
            Show(format);
        Reported.Raise(format, AdReport::Loaded);
    });
}

void LocalAdSource::Show(AdFormat format)
{
    // Recorded before the load check, so that Load can show the banner later. The |= keeps an
    // earlier wish when another format is shown.
    _bannerWanted |= format == AdFormat::Banner;
    if (!IsLoaded(format))
        return;
    // An interstitial or video is used up at once, so a second Show before the panel appears does
    // nothing. A banner stays loaded and can be shown again after it was hidden.
    if (format != AdFormat::Banner)
        _loaded.erase(format);
    Utils::SkipFrames(*this, 1, [this, format] { Present(format); });
}

void LocalAdSource::HideBanner()
{
    _bannerWanted = false;
    // Tests _panels directly, as Panels() would build the panels merely to hide one.
    if (_panels)
        _panels->EnableBanner(false);
}

AdsEditorUIController& LocalAdSource::Panels()
{
    if (!_panels) {
        _panels = AdsEditorUIController::Create(GetGameObject());
        _panels->OnInterstitialClosed.Subscribe(*this,
                                                [this] { Reported.Raise(AdFormat::Interstitial, AdReport::Closed); });
        _panels->OnVideoAbandoned.Subscribe(*this, [this] { EndVideo(false); });
    }
    return *_panels;
}

void LocalAdSource::Present(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner:
        // The banner may have been hidden during the frame that Show waited.
        if (!_bannerWanted)
            return;
        Panels().EnableBanner(true);
        break;
    case AdFormat::Interstitial: Panels().EnableInterstitial(true); break;
    case AdFormat::RewardedVideo: _video = StartRoutine(PlayVideo()); break;
    }
    Reported.Raise(format, AdReport::Shown);
}

// Reward and close come in one frame, so that the posted reward window opens after the game has been resumed.
void LocalAdSource::EndVideo(bool finished)
{
    // Without this, the countdown of an abandoned video would run on to EndVideo(true) and give
    // the reward.
    _video.Stop();
    Panels().EnableVideo(false);
    if (finished)
        Reported.Raise(AdFormat::RewardedVideo, AdReport::Rewarded);
    Reported.Raise(AdFormat::RewardedVideo, finished ? AdReport::ClosedFinished : AdReport::Closed);
}

Engine::Routine LocalAdSource::PlayVideo()
{
    Panels().EnableVideo(true);
    // With VideoSeconds at 5 the panel counts 5, 4, 3, 2, 1, a second each; 0 is never displayed.
    for (int left = VideoSeconds; left > 0; --left) {
        Panels().SetVideoSecondsLeft(left);
        co_await Engine::Seconds{1};
    }
    EndVideo(true);
}

} // namespace Quorvale
