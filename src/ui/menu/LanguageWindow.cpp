/*
 * Refills the language menu on each showing: banners left from the last one go back to the pool,
 * then each available language gets a banner tied to the shared toggle group. Choosing one hands
 * its language to the localization controller.
 */
#include "ui/menu/LanguageWindow.h"

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "ui/menu/LanguageBannerView.h"

#include <utility>

namespace Quorvale {

LanguageWindow::LanguageWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")), _toggleGroup(Ui::Find<Ui::ToggleGroup>(object, "Grid"))
{
}

void LanguageWindow::Show()
{
    BaseWindow::Show();
    PoolManager& pools = Main::Instance().GetPoolManager();
    // The list is emptied before the banners go back, so none can be returned twice, and a handle
    // whose banner is gone is skipped.
    for (const auto& banner : std::exchange(_languageBanners, {})) {
        if (banner)
            pools.Put(*banner);
    }

    for (const LanguageInfo& offered : AvailableLanguages) {
        LanguageBannerView& banner = *pools.Get<LanguageBannerView>();
        banner.GetGameObject().SetParent(&_toggleGroup.GetGameObject());
        banner.Init(offered.language, offered.label, _toggleGroup);
        banner.LanguageSelected.Subscribe(
            *this, [](Language chosen) { Main::Instance().GetLocalizationController().ChangeLanguage(chosen); });
        _languageBanners.emplace_back(banner);
    }
}

} // namespace Quorvale
