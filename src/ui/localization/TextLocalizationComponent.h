#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/localization/UIText.h"

namespace Quorvale {

// Keeps its object's label on one text of the current language. A missing translation shows as a red marker.
class TextLocalizationComponent final : public Engine::Behaviour {
public:
    explicit TextLocalizationComponent(UIText uiText) : _uiText(uiText) {}

private:
    void Start() override;

    void Refresh();

    UIText _uiText;
};

} // namespace Quorvale
