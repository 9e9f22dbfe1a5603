#pragma once

#include "persistence/settings/PrefComponent.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// The volumes and the frame-rate gauge, and a line where the saves may not be kept for good. Every change is stored
// at once.
class SettingsWindow final : public BaseWindow {
public:
    explicit SettingsWindow(Engine::GameObject& object);

    Engine::Event<> CreditsClicked;

    void Show() override;
    void RemoveCreditsButton();

private:
    struct Volume {
        Ui::Slider& slider;
        Engine::GameObject& offMark;
        FloatPrefComponent& setting;
    };

    Volume _volumes[2];
    Engine::GameObject& _fpsOffMark;
    Engine::GameObject& _savesKeeping;
};

} // namespace Quorvale
