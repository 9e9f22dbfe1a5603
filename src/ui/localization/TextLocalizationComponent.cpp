/*
 * Subscribes to LanguageChanged on start and fetches its text again at each raise, so labels
 * follow a switch of language.
 */
#include "ui/localization/TextLocalizationComponent.h"

#include "core/Main.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

void TextLocalizationComponent::Start()
{
    Main::Instance().GetLocalizationController().LanguageChanged.Subscribe(*this, [this] { Refresh(); });
    Refresh();
}

void TextLocalizationComponent::Refresh()
{
    auto* label = GetGameObject().GetComponent<Engine::Ui::Text>();
    if (!label)
        return;
    label->SetText(Main::Instance().GetLocalizationController().GetDescription(_uiText));
    // Reached by a row with an empty text, since a missing row yields its key. UIText::Play would
    // then read "![Play]".
    if (label->GetText().empty()) {
        label->SetText("![" + std::string(EnumName(_uiText)) + ']');
        label->color = {1, 0, 0, 1};
    }
}

} // namespace Quorvale
