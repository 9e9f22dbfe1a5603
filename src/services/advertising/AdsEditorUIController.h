#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

// The three panels that stand in for advertisements, above everything else on the screen.
class AdsEditorUIController final : public Engine::Behaviour {
public:
    static AdsEditorUIController& Create(Engine::GameObject& parent);

    explicit AdsEditorUIController(Engine::GameObject& object);

    void EnableBanner(bool enable);
    void EnableInterstitial(bool enable);
    void EnableVideo(bool enable);
    void SetVideoSecondsLeft(int seconds);

    Engine::Event<> OnInterstitialClosed;
    Engine::Event<> OnVideoAbandoned;

private:
    Engine::GameObject& _banner;
    Engine::GameObject& _interstitial;
    Engine::GameObject& _video;
};

} // namespace Quorvale
