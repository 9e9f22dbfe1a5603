/*
 * Shrinks a container by the banner's height whenever the banner appears or goes, always through a
 * queued main-thread task.
 */
#include "services/AdvertisingPositioning.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/AdvertisingController.h"

namespace Quorvale {

void AdvertisingPositioning::CheckBanner()
{
    ThreadProcessor::Instance().AddTask(*this, [this] { MakeRoom(); }, Priority::MainThread);
}

void AdvertisingPositioning::Awake()
{
    CheckBanner();
    AdvertisingController::Instance().OnBannerAppearingChanged.Subscribe(*this, [this] { CheckBanner(); });
}

void AdvertisingPositioning::MakeRoom()
{
    const AdvertisingController& ads = AdvertisingController::Instance();
    auto& container = Engine::Ui::RectTransform::Of(GetGameObject());
    const Engine::Ui::Canvas* canvas = container.RootCanvas();
    // A 120-pixel banner at 2 pixels per unit gives 60: the height shrinks by 60 and the centre
    // drops by 30, so with a centred pivot only the top edge moves.
    const float shift = canvas && ads.IsBannerShown() ? ads.BannerSize() / canvas->PixelsPerUnit() : 0;
    container.sizeDelta.y = -shift;
    container.anchoredPosition.y = -shift / 2;
    ContainerShifted.Raise(shift);
}

} // namespace Quorvale
