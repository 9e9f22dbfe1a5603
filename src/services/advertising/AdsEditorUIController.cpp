/*
 * Shows and hides the placeholder panels and turns their close buttons into events. The
 * interstitial closes itself, while the video only reports that it was abandoned and waits for its
 * owner to hide it.
 */
#include "services/advertising/AdsEditorUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdvertisingController.h"
#include "ui/framework/Layouts.h"

namespace Quorvale {

AdsEditorUIController& AdsEditorUIController::Create(Engine::GameObject& parent)
{
    auto& panels = Layouts::Make<AdsEditorUIController>("AdPanels", &parent);
    panels.GetGameObject().SetActive(true);
    return panels;
}

AdsEditorUIController::AdsEditorUIController(Engine::GameObject& object)
    : _banner(object.Child("AdBanner")), _interstitial(object.Child("AdInterstitial")), _video(object.Child("AdVideo"))
{
    Ui::Find<Ui::Button>(_interstitial, "CloseButton").Clicked.Subscribe(*this, [this] {
        // Hidden first, so that listeners find the panel already closed.
        EnableInterstitial(false);
        OnInterstitialClosed.Raise();
    });
    // The panel stays up here because LocalAdSource::EndVideo has to stop the countdown as well as
    // hide it.
    Ui::Find<Ui::Button>(_video, "CloseButton").Clicked.Subscribe(*this, [this] { OnVideoAbandoned.Raise(); });
}

void AdsEditorUIController::EnableBanner(bool enable)
{
    const float canvasHeight = Ui::RectTransform::Of(GetGameObject()).Size().y;
    // The height is worked out again at each call, so it follows the current canvas size.
    Ui::RectTransform::Of(_banner).sizeDelta.y = AdvertisingController::Instance().CalcBannerRelativeSize(canvasHeight);
    _banner.SetActive(enable);
}

void AdsEditorUIController::EnableInterstitial(bool enable)
{
    _interstitial.SetActive(enable);
}

void AdsEditorUIController::EnableVideo(bool enable)
{
    _video.SetActive(enable);
}

void AdsEditorUIController::SetVideoSecondsLeft(int seconds)
{
    Ui::Find<Ui::Text>(_video, "Countdown").SetText(std::to_string(seconds));
}

} // namespace Quorvale
