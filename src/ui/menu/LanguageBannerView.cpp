/*
 * Shows one language as a toggle in a group and raises LanguageSelected when it is switched on.
 * The object is pooled: the constructor wires the toggle once, Init fills the banner for each use,
 * and OnPutToPool undoes what belongs to that use.
 */
#include "ui/menu/LanguageBannerView.h"

#include "core/Main.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/Layouts.h"

namespace Quorvale {

LanguageBannerView* LanguageBannerView::CreatePooled()
{
    return &Layouts::Make<LanguageBannerView>("LanguageBanner");
}

LanguageBannerView::LanguageBannerView(Engine::GameObject& object)
    : _toggle(object.RequireComponent<Ui::Toggle>()), _text(Ui::Find<Ui::Text>(object, "Text"))
{
    // Switching off is ignored, so moving from one banner to another reports just the new
    // language.
    _onToggled = _toggle.ValueChanged.Subscribe([this](bool isOn) {
        if (isOn)
            LanguageSelected.Raise(_language);
    });
}

void LanguageBannerView::Init(Language language, UIText label, Ui::ToggleGroup& group)
{
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    GetGameObject().SetName(std::string(EnumName(label)));
    // Set before the toggle, because a change of the toggle reports this value.
    _language = language;
    _text.SetText(texts.GetDescription(label));
    _toggle.SetIsOn(language == texts.SystemLanguage());
    _toggle.SetGroup(&group);
}

void LanguageBannerView::OnPutToPool()
{
    // Listeners go first, so that nothing the toggle does on leaving its group can reach them.
    LanguageSelected.Clear();
    _toggle.SetGroup(nullptr);
}

} // namespace Quorvale
