#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "services/advertising/AdNetworks.h"

#include <set>

namespace Quorvale {

class AdsEditorUIController;

// Stands in for both networks with placeholder panels, which run while the game is paused. It fills the formats
// that the service settings name, and fails to load the others.
class LocalAdSource final : public Engine::Behaviour {
public:
    static constexpr int VideoSeconds = 5;

    // Both must end before the source does.
    std::unique_ptr<IMediatingNetwork> MakeMediatingNetwork();
    std::unique_ptr<IAdUnitNetwork> MakeAdUnitNetwork();

    void Load(AdFormat format);
    bool IsLoaded(AdFormat format) const { return _loaded.contains(format); }
    // A banner that is not loaded yet appears once it is.
    void Show(AdFormat format);
    void HideBanner();

    Engine::Event<AdFormat, AdReport> Reported;

private:
    AdsEditorUIController& Panels();
    void Present(AdFormat format);
    void EndVideo(bool finished);
    Engine::Routine PlayVideo();

    Engine::Handle<AdsEditorUIController> _panels;
    std::set<AdFormat> _loaded;
    Engine::RoutineHandle _video;
    bool _bannerWanted = false;
};

} // namespace Quorvale
