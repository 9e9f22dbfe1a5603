#pragma once

#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

// One choice of the language window.
class LanguageBannerView final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.phase = PoolPhase::Menu, .startCapacity = 1, .maxCapacity = 10};
    static LanguageBannerView* CreatePooled();

    explicit LanguageBannerView(Engine::GameObject& object);

    // When its toggle goes on. Subscriptions end when it goes back to the pool.
    Engine::Event<Language> LanguageSelected;

    void Init(Language language, UIText label, Ui::ToggleGroup& group);
    void OnPutToPool() override;

private:
    Ui::Toggle& _toggle;
    Ui::Text& _text;
    Language _language{};
    Engine::Connection _onToggled;
};

} // namespace Quorvale
