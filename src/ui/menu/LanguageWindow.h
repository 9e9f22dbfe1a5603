#pragma once

#include "engine/base/Handle.h"
#include "ui/framework/BaseWindow.h"

#include <vector>

namespace Quorvale {

class LanguageBannerView;

class LanguageWindow final : public BaseWindow {
public:
    explicit LanguageWindow(Engine::GameObject& object);

    void Show() override;

private:
    Ui::ToggleGroup& _toggleGroup; // on the object that holds the entries
    std::vector<Engine::Handle<LanguageBannerView>> _languageBanners;
};

} // namespace Quorvale
